#pragma once
// Screen recording. No recorder exists in this build; with `simulateEditor` set (from the
// template, for trying the recording buttons) start, stop, pause and resume flip simulated
// flags and raise the events, otherwise every query answers false and the rest does nothing.
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngineRecord : public GameEngineSingleton<GameEngineRecord> {
  KB_COMPONENT(GameEngineRecord, GameEngineSingleton<GameEngineRecord>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  bool simulateEditor = false;
  bool simulateIsRecording = false;
  bool simulateIsPause = false;
  bool initialized = false;
  bool readyForRecording = false;

  static inline Event<> onRecordStarted;
  static inline Event<> onRecordStopped;

  void StartRecording();
  void StopRecording();
  void PauseRecording();
  void ResumeRecording();
  bool IsRecordingSupported() const { return simulateEditor; }
  bool IsRecording() const { return simulateEditor && simulateIsRecording; }
  bool IsPaused() const { return simulateEditor && simulateIsPause; }
  bool PlayLastRecording() { return false; }
  bool ShowSharingDialog() { return false; }
  /// The recorder's readiness report.
  void OnReadyForRecording(bool ready);

  void Awake() override;
  static void Describe(TypeBuilder<GameEngineRecord>& t);
};

}  // namespace kickabout
