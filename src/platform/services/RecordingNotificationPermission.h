#pragma once

#include "platform/services/NotificationPermission.h"

namespace platform {

// Test stand-in: a request stays Pending until the test calls Answer (or is answered at once
// with `answer` when `answerAtOnce` is set).
class RecordingNotificationPermission final : public NotificationPermission {
 public:
  void Request() override {
    ++requests;
    current = answerAtOnce ? answer : PermissionStatus::Pending;
  }
  PermissionStatus status() const override { return current; }
  void Answer(PermissionStatus status) { current = status; }

  bool answerAtOnce = false;
  PermissionStatus answer = PermissionStatus::Granted;
  PermissionStatus current = PermissionStatus::NotRequested;
  int requests = 0;
};

}  // namespace platform
