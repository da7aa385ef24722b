/*
 * Queues consent callbacks and answers them oldest first, either when a test calls for it or, with
 * answerAtOnce, inside the request itself. A form handed out by AnswerLoad puts its Show callback
 * in the owner's queue, so the service must outlive its forms.
 */
#include "platform/services/RecordingConsentService.h"

#include <memory>

namespace platform {

namespace {

template <class T>
T TakeFirst(std::vector<T>& list) {
  // An empty list gives an empty std::function, which the callers test, so an answer with nothing
  // pending does nothing.
  if (list.empty()) return T();
  T first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace

void RecordingConsentService::Form::Show(
    std::function<void(std::optional<std::string>)> dismissed) {
  ++owner_.shows;
  owner_.pendingShows.push_back(std::move(dismissed));
  if (owner_.answerAtOnce) owner_.Dismiss();
}

void RecordingConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                       UpdateDone done) {
  updates.push_back(parameters);
  pendingUpdates.push_back(std::move(done));
  if (answerAtOnce) AnswerUpdate();
}

void RecordingConsentService::LoadConsentForm(LoadDone done) {
  ++loads;
  pendingLoads.push_back(std::move(done));
  if (answerAtOnce) AnswerLoad();
}

void RecordingConsentService::AnswerUpdate(std::optional<std::string> error) {
  // The entry has left the list before it runs, so the callback may queue another request.
  if (auto done = TakeFirst(pendingUpdates)) done(std::move(error));
}

void RecordingConsentService::AnswerLoad(std::optional<std::string> error) {
  auto done = TakeFirst(pendingLoads);
  if (!done) return;
  if (error)
    done(nullptr, std::move(error));
  else
    done(std::make_shared<Form>(*this), std::nullopt);
}

void RecordingConsentService::Dismiss(std::optional<std::string> error) {
  if (auto done = TakeFirst(pendingShows)) done(std::move(error));
}

}  // namespace platform
