// Level-progress reporting: timed steps, the queue of finished steps in the store, sends with retries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "foundation/collections/SerializableDictionary.h"
#include "foundation/log/QorLog.h"
#include "services/reports/PlayerProgress.h"

namespace airport {

/// Finished steps by key, or running steps by name; stored as {"m_keys":[...],"m_values":[...]}.
using PlayerProgressDictionary = SerializableDictionary<std::string, PlayerProgress>;

/// Made by the game-management client when it is constructed (QorGm::PlayerProgress). The game
/// starts the current level step when a game starts and stops it with status 1 (starting the next
/// one) whenever a building opens, a hired pilot's flight ends or the player returns from a
/// mini-game with the level complete; the end of a level stops it with 1 or 0.
///
/// A stop with status 1 or 2 of a running level step advances the stored level number by one.
/// Finished steps are queued (merged by key), kept under "gmPlayerProgress" whenever a send is
/// deferred or fails, and posted to "/updatePlayerProgress" once the handshake has succeeded; a
/// failed send is retried every 10 s of real time without limit. Nothing is returned to callers
/// and nothing throws: every refusal is logged. Main thread only.
class QorGmPlayerProgress : public std::enable_shared_from_this<QorGmPlayerProgress> {
 public:
  static constexpr std::string_view PlayerProgressKey = "gmPlayerProgress";
  static constexpr std::string_view NonFinalizedPlayerProgressKey = "gmNonFinalizedPlayerProgress";
  static constexpr std::string_view GameStartKey = "gmProgressGameStart";
  static constexpr std::string_view ProgressLevel = "gmProgressLevel";
  static constexpr std::string_view SendCoroutineKey = "gmSendProgress";
  static constexpr std::string_view RetryCoroutineKey = "gmRetrySendProgress";
  static constexpr double RetryInterval = 10;
  static constexpr std::string_view GameStartStepName = "GameStart";

  /// Runs the construction steps: waits for the handshake's tracking switch, follows the
  /// controller's pause and focus events, starts "GameStart" on a first install, takes the stored
  /// queue back and sends it, and in persistent mode takes the stored running steps back.
  [[nodiscard]] static std::shared_ptr<QorGmPlayerProgress> Create(bool isPersistent);
  QorGmPlayerProgress(const QorGmPlayerProgress&) = delete;
  QorGmPlayerProgress& operator=(const QorGmPlayerProgress&) = delete;

  void StartProgress(const std::string& stepName);
  /// The level in "gmProgressLevel".
  void StartProgress();
  void StartProgress(int level);
  void StartProgressWithDuration(float duration);
  void StartProgressWithDuration(int level, float duration);

  void PauseProgress(const std::string& stepName);
  void PauseProgress();
  void PauseProgress(int level);
  void ResumeProgress(const std::string& stepName);
  void ResumeProgress();
  void ResumeProgress(int level);

  /// `status`: 0 the player failed the level, 1 succeeded, 2 failed but the level still advances
  /// (sent as 0).
  void StopProgress(const std::string& stepName, int status);
  void StopProgress(int status);
  void StopProgress(int level, int status);

  /// Sends the queued steps (from the next frame), unless a send runs or the queue is empty.
  void SendProgress();

  /// The step name of a level: "L" + at least three digits.
  [[nodiscard]] static std::string LevelStepName(int level);
  /// The stored level number (default 1).
  [[nodiscard]] static int _progressLevel();
  /// True once "GameStart" has been stopped on this install.
  [[nodiscard]] static bool _gameStartTracked();

  // Inspection.
  [[nodiscard]] const PlayerProgressDictionary& NonFinalizedProgress() const { return _nonFinalizedProgressDictionary; }
  [[nodiscard]] const PlayerProgressDictionary& FinalizedProgress() const { return _finalizedPlayerProgressDictionary; }
  [[nodiscard]] const std::vector<PlayerProgress>& WaitingToBeSent() const { return _waitingToBeSentProgressList; }
  [[nodiscard]] bool IsTrackProgressActive() const { return _isTrackProgressActive; }
  [[nodiscard]] bool IsPersistent() const { return _isPersistent; }
  [[nodiscard]] const QorLog& Log() const { return Log_; }

 private:
  explicit QorGmPlayerProgress(bool isPersistent);
  void Construct();

  void StartProgressWithDuration(const std::string& stepName, float duration);
  /// Adds a new running record, or keeps the running one (persistent mode resumes it).
  void AddRunning(PlayerProgress progress);
  [[nodiscard]] bool GetNonFinalizedProgress(const std::string& stepName, PlayerProgress& out) const;
  void PauseAll();
  void ResumeAll();
  void HandToSender(PlayerProgress progress);
  static void Merge(PlayerProgressDictionary& dictionary, const PlayerProgress& progress);
  void StoreFinalized();
  void StoreNonFinalized();
  /// The "progress" field: the queued records as a JSON array.
  [[nodiscard]] std::string ProgressJson();

  static engine::Routine SendRoutine(std::weak_ptr<QorGmPlayerProgress> weak, std::string progressJson);

  QorLog Log_{"QorGm", DebugLevels::Debug};
  PlayerProgressDictionary _nonFinalizedProgressDictionary;
  PlayerProgressDictionary _finalizedPlayerProgressDictionary;
  std::vector<PlayerProgress> _waitingToBeSentProgressList;
  bool _isTrackProgressActive = false;
  bool _isPersistent = false;
  PlayerProgressCollection _playerProgressCollection;
  engine::ScopedConnection pauseHandler_;
  engine::ScopedConnection focusHandler_;
};

}  // namespace airport
