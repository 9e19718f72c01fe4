/*
 * Plays the scene's effects and music, with a static table tying each `Sounds` value to its name,
 * its field name and its clip member. Effect requests pass the `audioEnabled` check and end in
 * `PlayClipWithCurrentAudioSource`, which picks a source by volume; music goes to the primary
 * channel of `GameEngineAudio` instead. The stored preference is the authority on whether sound is
 * on, and `audioEnabled` is a copy of it, refreshed in `Awake`, in `Start` and after
 * `SwitchAudio`. Code that changes the preference elsewhere must call `ApplySavedSetting` for a
 * live bank to follow.
 */
#include "game/sound/AudioBox.h"

#include <cctype>
#include <iterator>

#include "audio/GameEngineAudio.h"
#include "game/progress/StorageManager.h"
#include "game/sound/Volumer.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

namespace {
// The bank and its distance fader are recorded wherever the bank is linked, so scenes can name
// them.
[[maybe_unused]] const bool kSoundTypesRecorded = [] {
  (void)platform::TypeOf<AudioBox>();
  (void)platform::TypeOf<Volumer>();
  // The value itself carries nothing; initialising the constant is what runs the two `TypeOf`
  // calls.
  return true;
}();

// Name and clip field of each Sounds value, in the order of the enumeration.
struct SoundEntry {
  const char* name;
  const char* field;
  // A pointer to member, not a clip: `GetClip` binds it to an instance, so one constant table
  // serves any bank.
  platform::AudioClipPtr AudioBox::*clip;
};
// Lookups cast the enum value straight to an index, so row n must describe value n: `BallBurst` is
// 5 and sits in the sixth row. A new sound needs its row at the matching position.
constexpr SoundEntry kSounds[] = {
    {"Goal", "clipGoal", &AudioBox::clipGoal},
    {"Kick", "clipKick", &AudioBox::clipKick},
    {"Bounce", "clipBounce", &AudioBox::clipBounce},
    {"Whistle", "clipWhistle", &AudioBox::clipWhistle},
    {"Pole", "clipPole", &AudioBox::clipPole},
    {"BallBurst", "clipBallBurst", &AudioBox::clipBallBurst},
    {"WaterSplash", "clipWaterSplash", &AudioBox::clipWaterSplash},
    {"Swipe", "clipSwipe", &AudioBox::clipSwipe},
    {"Zoom", "clipZoom", &AudioBox::clipZoom},
    {"Explosion", "clipExplosion", &AudioBox::clipExplosion},
    {"Star", "clipStar", &AudioBox::clipStar},
    {"Buzz", "clipBuzz", &AudioBox::clipBuzz},
    {"Start", "clipStart", &AudioBox::clipStart},
    {"PopUp", "clipPopUp", &AudioBox::clipPopUp},
    {"Cannon", "clipCannon", &AudioBox::clipCannon},
    {"Spin", "clipSpin", &AudioBox::clipSpin},
    {"Sand", "clipSand", &AudioBox::clipSand},
    {"Bumper", "clipBumper", &AudioBox::clipBumper},
    {"Boing", "clipBoing", &AudioBox::clipBoing},
    {"Hole", "clipHole", &AudioBox::clipHole},
};
constexpr int kSoundCount = static_cast<int>(std::size(kSounds));
}  // namespace

const char* SoundName(Sounds sound) {
  const auto i = static_cast<int>(sound);
  return i >= 0 && i < kSoundCount ? kSounds[i].name : "";
}

// Walks both names in step, skipping underscores on either side before each comparison. For
// "ball_burst" the four letters of "ball" match, the underscore is skipped, and "b" meets the "B"
// of "BallBurst".
std::optional<Sounds> SoundFromName(std::string_view name) {
  auto same = [](std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (true) {
      while (i < a.size() && a[i] == '_') ++i;
      while (j < b.size() && b[j] == '_') ++j;
      // Both names must run out together, so a mere prefix such as "Star" does not match "Start".
      // An empty name, or one of underscores only, matches nothing.
      if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
      // The cast to `unsigned char` is required: `std::tolower` is undefined for negative values,
      // which a plain `char` can hold for non-ASCII input.
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j])))
        return false;
      ++i;
      ++j;
    }
  };
  for (int i = 0; i < kSoundCount; ++i)
    if (same(name, kSounds[i].name)) return static_cast<Sounds>(i);
  return std::nullopt;
}

void AudioBox::Describe(platform::TypeBuilder<AudioBox>& t) {
  // The effect clips are registered from the table, so a new row is exposed to content without a
  // further line here. `clipButton` has no `Sounds` value and is added by hand.
  for (const SoundEntry& e : kSounds) t.Field(e.field, e.clip);
  t.Field("clipButton", &AudioBox::clipButton)
      .Field("audioSources", &AudioBox::audioSources)
      .Field("audioSourceFixedVolume", &AudioBox::audioSourceFixedVolume);
}

AudioBox* AudioBox::Find() {
  if (!platform::Runtime::HasCurrent()) return nullptr;
  // Searches on each call and keeps no pointer, so a bank from an earlier scene is never returned.
  // Tagged objects without an `AudioBox` component are passed over.
  for (platform::GameObject* go : platform::Runtime::Current().FindGameObjectsWithTag(kTag))
    if (AudioBox* box = go->GetComponent<AudioBox>()) return box;
  return nullptr;
}

void AudioBox::Play(Sounds sound, float volume, float pitch) {
  if (AudioBox* box = Find()) box->PlaySound(sound, volume, pitch);
}

void AudioBox::Click() {
  if (AudioBox* box = Find()) box->PlayClick();
}

// Only a stored 1 means on; any other stored number reads as off.
bool AudioBox::StoredAudioSwitch() { return platform::Preferences::GetInt(StorageManager::keyAudio, 1) == 1; }

platform::AudioClipPtr AudioBox::GetClip(Sounds sound) const {
  const auto i = static_cast<int>(sound);
  if (i < 0 || i >= kSoundCount) return nullptr;
  return this->*kSounds[i].clip;
}

void AudioBox::Awake() {
  storageManager = platform::FindObjectOfType<StorageManager>(true);
  // Read already here so that effects requested before `Start` obey the switch; `Start` then also
  // passes the setting on to the audio service.
  audioEnabled = IsAudioEnabled();
}

void AudioBox::Start() { ApplySavedSetting(); }

void AudioBox::PlaySound(Sounds sound, float volume, float pitch) {
  if (!audioEnabled) return;
  PlayClipWithCurrentAudioSource(GetClip(sound), volume, pitch);
}

void AudioBox::PlayClip(const platform::AudioClipPtr& clip, float volume, float pitch) {
  if (!audioEnabled) return;
  PlayClipWithCurrentAudioSource(clip, volume, pitch);
}

void AudioBox::PlayClick() {
  if (!audioEnabled) return;
  const int frame = platform::Time::frameCount();
  // The frame is remembered only when sound is on, and the initial -1 lets the first click
  // through.
  if (frame == lastClickFrame_) return;
  lastClickFrame_ = frame;
  PlayClipWithCurrentAudioSource(clipButton, 1.0f, 1.0f);
}

void AudioBox::PlayClipWithCurrentAudioSource(const platform::AudioClipPtr& clip, float volume, float pitch) {
  if (!clip) return;
  if (volume >= 1.0f) {
    // The source's volume is left alone here. When no fixed source is set the effect is dropped;
    // it does not fall back to the rotation.
    if (platform::AudioSource* fixed = audioSourceFixedVolume.get()) {
      fixed->pitch = pitch;
      fixed->PlayOneShot(clip, 1.0f);
    }
    return;
  }
  if (audioSources.empty()) return;
  // The index is a public field and the list can change size, so an index out of range restarts at
  // the first source.
  if (indexAudioSource < 0 || indexAudioSource >= static_cast<int>(audioSources.size())) indexAudioSource = 0;
  if (platform::AudioSource* s = audioSources[static_cast<size_t>(indexAudioSource)].get()) {
    s->volume = volume;
    s->pitch = pitch;
    s->PlayOneShot(clip, 1.0f);
  }
  // Moves on even when the slot held no source, so an empty slot costs one effect and does not
  // block the rotation. With three sources the order is 0, 1, 2, 0.
  indexAudioSource = (indexAudioSource + 1) % static_cast<int>(audioSources.size());
}

void AudioBox::PlayMusic(const platform::AudioClipPtr& clip, float volume, bool restartWhenPlaying) {
  GameEngineAudio* audio = GameEngineAudio::Instance();
  if (!audio) return;
  // Comes before the checks below, so the new volume applies even when no clip is started.
  audio->SetBackgroundMusicVolume(volume, 0.0f);
  if (!audioEnabled) return;
  // The player's music switch holds in every scene, not only where music starts by rotation.
  if (!audio->canPlayBackgroundMusic()) return;
  // Looks at whether music is playing, not at which clip: without `restartWhenPlaying` a different
  // clip does not replace the current one.
  if (!restartWhenPlaying && audio->IsBackgroundMusicPlaying()) return;
  audio->PlayBackgroundMusic(GameEngineAudioChannel::Primary, clip);
  if (platform::AudioSource* primary = audio->ChannelSource(GameEngineAudioChannel::Primary)) primary->loop = true;
}

void AudioBox::PlayMusic(const std::string& clipName, float volume, bool restartWhenPlaying) {
  if (clipName.empty()) return;
  if (platform::AudioClipPtr clip = platform::AudioClip::Load(clipName))
    PlayMusic(clip, volume, restartWhenPlaying);
}

void AudioBox::StopMusic() {
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->StopBackgroundMusic(GameEngineAudioChannel::Primary);
}

void AudioBox::SwitchAudio() {
  // Toggles from the stored value rather than from `audioEnabled`. With nothing stored the switch
  // counts as on, so the first toggle writes 0, and `ApplySavedSetting` then clears `audioEnabled`
  // and mutes the service.
  platform::Preferences::SetInt(StorageManager::keyAudio, IsAudioEnabled() ? 0 : 1);
  (void)platform::Preferences::Save();
  ApplySavedSetting();
}

bool AudioBox::IsAudioEnabled() const { return StoredAudioSwitch(); }

void AudioBox::ApplySavedSetting() {
  audioEnabled = IsAudioEnabled();
  if (GameEngineAudio* audio = GameEngineAudio::Instance()) audio->SetMuteAllAudio(!audioEnabled);
}

}  // namespace kickabout
