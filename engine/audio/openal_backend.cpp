/*
 * Plays clips through OpenAL, with one OpenAL source standing for each channel. The two open
 * functions fill a State with a device, a context and its sources, and hand it to the backend once
 * all of that has worked. Playback calls first make this backend's context current, because OpenAL
 * calls act on whichever context is current. play then detaches the old buffer, finds or uploads
 * the clip's buffer, sets the parameters and starts the source. OpenAL keeps an error until
 * alGetError reads it, so several steps read it to leave none for a later check.
 */
#include "engine/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.hpp"

namespace engine {

// Owns the device, context, sources and buffers. An open function that fails midway just returns
// null: the unique_ptr runs the destructor, which copes with a State that has no context or device
// yet.
struct OpenAlBackend::State {
    struct Buffer {
        // Weak, so the map can tell that a clip is gone without keeping it alive.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::string device_name;
    LPALCRENDERSAMPLESSOFT render_samples = nullptr;
    std::vector<ALuint> sources;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    bool reported_error = false;

    // Several worlds (and tests) may each hold a backend; calls go to this one's context.
    void make_current() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // at() throws for a channel out of range; a negative one becomes a huge index in the cast and
    // throws as well.
    ALuint source(int channel) const { return sources.at(static_cast<std::size_t>(channel)); }
    void report(const char* what) {
        // Read before the reported_error test because reading also clears the error, even when
        // nothing more is logged.
        const ALenum code = alGetError();
        if (code == AL_NO_ERROR || reported_error) return;
        reported_error = true;  // one line: a broken driver would otherwise log every frame
        log::warn("audio: OpenAL refused to ", what, " (error 0x", std::hex, code, ")");
    }
    bool start(int channels, const ALCint* attributes, std::string* why);
    void drop_unused_buffers();
    ALuint buffer_for(const std::shared_ptr<const AudioClip>& clip);

    ~State();
};

// The order matters. OpenAL refuses to delete a buffer that is attached to a source, so sources
// are stopped, detached and deleted before the buffers. The context is released before it is
// destroyed, and the device closes last because the context lives on it.
OpenAlBackend::State::~State() {
    if (context) {
        make_current();
        for (ALuint id : sources) {
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
        }
        if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

// Buffers of clips nobody holds any more. Every channel that played such a clip has been
// stopped or given another clip since (the voice pool holds a clip while its channel plays),
// so none of these is attached to a source.
void OpenAlBackend::State::drop_unused_buffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

ALuint OpenAlBackend::State::buffer_for(const std::shared_ptr<const AudioClip>& clip) {
    // Must run before the lookup: the map is keyed by address, and a new clip may sit where a dead
    // one was. Without the sweep it would be given the dead clip's samples.
    drop_unused_buffers();
    if (auto found = buffers.find(clip.get()); found != buffers.end()) return found->second.id;

    ALuint id = 0;
    alGenBuffers(1, &id);
    const auto samples = clip->samples();
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes, not frames: one second of 16-bit stereo at 44100 Hz is 44100 × 2 × 2 =
    // 176400 bytes.
    alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        // Clears any error the delete raised, so the next check does not blame an unrelated call.
        alGetError();
        log::warn("audio: OpenAL could not take the samples of '", clip->name(), "'");
        // 0 tells play that there is no buffer. The failure is not stored in the map, so the next
        // play of this clip tries the upload again.
        return 0;
    }
    buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
}

// A context with up to `channels` sources that play flat: no distance, no panning by position
// (the game is side-on; every source sits at the listener).
bool OpenAlBackend::State::start(int channels, const ALCint* attributes, std::string* why) {
    context = alcCreateContext(device, attributes);
    if (!context) {
        if (why) *why = "OpenAL could not make a context on '" + device_name + "'";
        return false;
    }
    make_current();
    alDistanceModel(AL_NONE);
    for (int i = 0; i < channels; ++i) {
        ALuint id = 0;
        alGenSources(1, &id);
        // Running out is not a failure while at least one source was made: asked for 32 on a
        // device that gives 16, the backend reports 16 channels.
        if (alGetError() != AL_NO_ERROR) break;  // the device has no more voices
        // A relative position is measured from the listener, so the zero position below puts the
        // source exactly there.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
        sources.push_back(id);
    }
    if (sources.empty()) {
        if (why) *why = "OpenAL gave no sources on '" + device_name + "'";
        return false;
    }
    return true;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_device(int channels, std::string* why) {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    if (!state->device) {
        if (why) *why = "no sound device opened";
        return nullptr;
    }
    const ALCchar* name = nullptr;
    // Asked about an open device, both queries return that device's name; the extension's string
    // is tried first and the older one covers a null result.
    if (alcIsExtensionPresent(state->device, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(state->device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(state->device, ALC_DEVICE_SPECIFIER);
    state->device_name = name ? name : "default";
    // Returning here destroys the State, which closes the device again.
    if (state->device_name == "No Output") {
        if (why) *why = "OpenAL's only device is its silent 'No Output'";
        return nullptr;
    }
    if (!state->start(channels, nullptr, why)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_loopback(int channels, int sample_rate, std::string* why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (why) *why = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are fetched by name at run time, and a missing one comes back null,
    // hence the joint check of all three.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        if (why) *why = "this OpenAL lists loopback support but lacks its functions";
        return nullptr;
    }

    auto state = std::make_unique<State>();
    state->loopback = true;
    state->render_samples = render;
    state->device_name = "loopback";
    state->device = open(nullptr);
    if (!state->device) {
        if (why) *why = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // Checked before the context is made, since the attributes below request exactly this format
    // and render() sizes its output for it.
    if (!supported(state->device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        if (why) *why = "the loopback device cannot render stereo floats at " + std::to_string(sample_rate) + " Hz";
        return nullptr;
    }
    // Plain mixing only: no head-related filtering, no limiter squeezing loud mixes.
    std::vector<ALCint> attributes = {ALC_FREQUENCY, sample_rate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                      ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT};
    // Attributes are key and value pairs; these optional ones are added just when the device lists
    // the extension that defines them.
    if (alcIsExtensionPresent(state->device, "ALC_SOFT_HRTF")) attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    if (alcIsExtensionPresent(state->device, "ALC_SOFT_output_limiter"))
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    // OpenAL reads the list up to a zero key, so this must stay the last entry.
    attributes.push_back(0);
    if (!state->start(channels, attributes.data(), why)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(state)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::string OpenAlBackend::name() const { return "OpenAL Soft on '" + state_->device_name + "'"; }
int OpenAlBackend::channel_count() const { return static_cast<int>(state_->sources.size()); }
bool OpenAlBackend::is_loopback() const { return state_->loopback; }

bool OpenAlBackend::play(int channel, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    state_->make_current();
    const ALuint source = state_->source(channel);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // detached first, so an old clip's buffer can go
    // The channel is already stopped and detached here, so a failed play leaves it silent and not
    // still playing its old clip.
    if (!clip || clip->frame_count() == 0) return false;
    const ALuint buffer = state_->buffer_for(clip);
    if (buffer == 0) return false;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Set before the source starts, so its first samples already have the right gain, pitch and
    // looping.
    set_params(channel, params);
    alSourcePlay(source);
    state_->report("play a clip");
    return true;
}

void OpenAlBackend::stop(int channel) {
    state_->make_current();
    const ALuint source = state_->source(channel);
    alSourceStop(source);
    // Detaching lets drop_unused_buffers delete the buffer once the clip is gone.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenAlBackend::set_paused(int channel, bool paused) {
    state_->make_current();
    const ALuint source = state_->source(channel);
    ALint playing_state = AL_STOPPED;
    // The state is checked because alSourcePlay does more than resume: on a playing source it
    // starts over from the beginning, and on a stopped one it would play the clip again.
    alGetSourcei(source, AL_SOURCE_STATE, &playing_state);
    if (paused && playing_state == AL_PLAYING) alSourcePause(source);
    if (!paused && playing_state == AL_PAUSED) alSourcePlay(source);  // resumes where it paused
}

void OpenAlBackend::set_params(int channel, const VoiceParams& params) {
    state_->make_current();
    const ALuint source = state_->source(channel);
    alSourcef(source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    // OpenAL accepts only pitches above zero, so 0 or a negative value becomes 1/64.
    alSourcef(source, AL_PITCH, std::max(params.pitch, 1.0f / 64.0f));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlBackend::sounding(int channel) const {
    state_->make_current();
    ALint playing_state = AL_STOPPED;
    alGetSourcei(state_->source(channel), AL_SOURCE_STATE, &playing_state);
    // Paused counts as sounding, so a held voice is not taken for one that has ended.
    return playing_state == AL_PLAYING || playing_state == AL_PAUSED;
}

double OpenAlBackend::position(int channel) const {
    state_->make_current();
    ALfloat seconds = 0;
    // The offset counts clip time, not real time: at pitch 2, one real second after the start
    // reads about 2.
    alGetSourcef(state_->source(channel), AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::seek(int channel, double seconds) {
    state_->make_current();
    alSourcef(state_->source(channel), AL_SEC_OFFSET, static_cast<ALfloat>(std::max(seconds, 0.0)));
    alGetError();  // past the end is refused; the voice just plays on
}

void OpenAlBackend::set_listener_gain(float gain) {
    state_->make_current();
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

std::vector<float> OpenAlBackend::render(std::size_t frames) {
    if (!state_->loopback || frames == 0) return {};
    state_->make_current();
    // Two floats per frame: 480 frames give 960 floats, and at 48000 Hz move the loopback device
    // on by 10 ms.
    std::vector<float> out(frames * 2);
    state_->render_samples(state_->device, out.data(), static_cast<ALCsizei>(frames));
    return out;
}

}  // namespace engine
