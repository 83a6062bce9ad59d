#include "voice/alsa/alsa_prompt_player.h"

#include <alsa/asoundlib.h>

#include <algorithm>

namespace vireo {

namespace {

// libasound prints every failed open to stderr; a machine without sound is normal for this
// program (it runs on silently), so those lines are not wanted.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct AlsaPromptPlayer::Job {
    snd_pcm_t* pcm = nullptr;
    std::shared_ptr<const WaveData> wave;
};

AlsaPromptPlayer::AlsaPromptPlayer(std::string device) : device_(std::move(device)) {
    snd_lib_error_set_handler(&QuietAlsaErrors);
    thread_ = std::thread([this] { Run(); });
}

AlsaPromptPlayer::~AlsaPromptPlayer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (job_) snd_pcm_close(job_->pcm);  // handed over but never picked up
}

bool AlsaPromptPlayer::AddPrompt(const std::string& name, const std::vector<uint8_t>& wavBytes, std::string* error) {
    WaveParse parsed = ParseWave(wavBytes);
    if (!parsed.ok) {
        if (error) *error = parsed.error;
        return false;
    }
    prompts_[name] = std::make_shared<const WaveData>(std::move(parsed.wave));
    return true;
}

bool AlsaPromptPlayer::Playing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_;
}

void AlsaPromptPlayer::WaitUntilIdle() const {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

PromptOutcome AlsaPromptPlayer::Play(const std::string& name) {
    if (Playing()) return PromptOutcome::Refused;
    auto found = prompts_.find(name);
    if (found == prompts_.end()) return PromptOutcome::Failed;
    const WaveData& wave = *found->second;

    // Opened here, not on the playing thread, so that a device that cannot play is reported
    // as a failed start; non-blocking, so that a busy device answers at once.
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return PromptOutcome::Failed;
    // A buffer of a second holds a whole recording, so the playing thread hands it over in one
    // write and then only waits for the end.
    const snd_pcm_format_t format = wave.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(wave.channels),
                           static_cast<unsigned>(wave.sampleRate), 1, 1000000) < 0 ||
        snd_pcm_nonblock(pcm, 0) < 0) {
        snd_pcm_close(pcm);
        return PromptOutcome::Failed;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = std::make_unique<Job>(Job{pcm, found->second});
        busy_ = true;
    }
    changed_.notify_all();
    return PromptOutcome::Started;
}

void AlsaPromptPlayer::Run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || job_; });
            if (stop_) return;
            job = std::move(job_);
        }
        const WaveData& wave = *job->wave;
        const std::size_t frameBytes = std::size_t(wave.channels) * (wave.bitsPerSample / 8);
        const std::size_t frames = wave.FrameCount();
        std::size_t done = 0;
        bool stopping = false;
        while (done < frames) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                stopping = stop_;
            }
            if (stopping) break;
            const std::size_t chunk = std::min<std::size_t>(frames - done, 8192);
            snd_pcm_sframes_t n =
                snd_pcm_writei(job->pcm, wave.pcm.data() + done * frameBytes, static_cast<snd_pcm_uframes_t>(chunk));
            if (n < 0) n = snd_pcm_recover(job->pcm, static_cast<int>(n), 1);
            if (n < 0) break;  // the device went away: give up this recording
            done += static_cast<std::size_t>(n);
        }
        // A recording shorter than the buffer never reaches the start threshold: start it.
        if (!stopping && snd_pcm_state(job->pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(job->pcm);
        // Draining keeps the player busy until the last sample has sounded, which is what
        // makes the next Play() refuse instead of cutting this recording off. (Through a
        // PulseAudio null sink, which renders in blocks of up to 2 s, draining takes that long;
        // a real device ends with the recording.)
        if (stopping)
            snd_pcm_drop(job->pcm);
        else
            snd_pcm_drain(job->pcm);
        snd_pcm_close(job->pcm);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace vireo
