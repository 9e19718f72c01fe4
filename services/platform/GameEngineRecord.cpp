/*
 * Simulates a recorder with two flags that the start, stop, pause and resume calls change only
 * while simulateEditor is set; the start and stop events are static, so their listeners belong to
 * the whole class rather than to one instance.
 */
#include "services/platform/GameEngineRecord.h"

#include "platform/core/TypeBuilder.h"

namespace kickabout {

void GameEngineRecord::Describe(TypeBuilder<GameEngineRecord>& t) {
  t.Field("simulateEditor", &GameEngineRecord::simulateEditor);
}

void GameEngineRecord::Awake() { Log::Info("GameEngineRecord: started"); }

void GameEngineRecord::StartRecording() {
  if (!simulateEditor) return;
  // Set before the event, so a listener that asks IsRecording() already gets true.
  simulateIsRecording = true;
  onRecordStarted.Invoke();
}

void GameEngineRecord::StopRecording() {
  if (!simulateEditor) return;
  simulateIsRecording = false;
  onRecordStopped.Invoke();
}

void GameEngineRecord::PauseRecording() {
  if (simulateEditor) simulateIsPause = true;
}

void GameEngineRecord::ResumeRecording() {
  if (simulateEditor) simulateIsPause = false;
}

void GameEngineRecord::OnReadyForRecording(bool ready) {
  if (!readyForRecording) {
    Log::Info("GameEngineRecord: Recording supported on this device");
    readyForRecording = ready;
  } else if (!ready) {
    Log::Info("GameEngineRecord: Recording NOT supported on this device");
  }
}

}  // namespace kickabout
