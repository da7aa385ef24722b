#pragma once

// Layer services/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (profile, schema, platform)
// and never economy, play, flow, screens, app; the build holds this order.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/WebResponse.h"
#include "schema/LevelLog_generated.h"

// Sends each finished level's result record to the telemetry server. Records wait in a
// first-in, first-out queue mirrored to the "/lhdde" file after every change, so results made
// offline or left unsent at exit go out later. One request at a time, in order: the next one
// 1 s after a success, 10 s after a failure or when the queue was empty; after ten failures in a
// row nothing more is sent until the next start. All times are real seconds since start.
class APIManager : public platform::Component {
 public:
  // The manager: created on first use as the scene object "ApiManager", kept across scene loads.
  // Nothing when no engine is running.
  static APIManager* Instance();

  // Empties the queue, sets `logPath` and appends the records of the log file, head first. A
  // file that fails verification is moved aside ("lhdde.bad-<local time>") and logged; the queue
  // starts empty then. A file that cannot be read at all (permissions, a folder) is kept and
  // never written over in this run: records then live in memory only. Records of older files
  // without an id get one made from their contents (the same at every start).
  void LoadEvent();
  // Gives `log` an id when it has none, appends it to the queue and rewrites the log file.
  // Returns whether the file was written; a failed write is logged and the record stays queued
  // for the next change.
  bool AddEvent(const QRN::LogT& log);
  // Writes the whole queue as a new log file. Throws platform::IOError; the old file stays then.
  // Inside a frame the write is queued for the storage's writer thread and a failure is logged
  // when it happens.
  void SaveEvent();
  // A new record id: 32 hexadecimal digits.
  static std::string NewRecordId();

  // The device's country code in upper case; "NONE" when the device cannot tell. The plug-in is
  // asked once (its answer does not change while the game runs): a level's end then asks
  // nothing of it, and an idle screen may ask first.
  static std::string GetCountryCode();

  void Start() override;
  void Update() override;

  std::deque<QRN::LogT> levelLogQueue;
  // The persistent data directory joined with "/lhdde"; set by LoadEvent.
  std::filesystem::path logPath;
  // Seconds of real time since start before which no request is made.
  float nextRequestTime = 0;
  // A request is in flight, or sending is stopped for this run.
  bool isRequestRunning = false;
  // Failed requests since the last success.
  int32_t retryCount = 0;

 private:
  void RequestLevelSet(const QRN::LogT& log);
  void requestComplete(const platform::WebResponse& response);
  // Why the log file is not written in this run; empty while it may be.
  std::string writesBlockedWhy_;
};
