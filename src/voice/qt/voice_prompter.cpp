#include "voice/qt/voice_prompter.h"

#include <QFile>

#include <vector>

// The resources live in a static library: make sure they are linked in and registered. At file
// scope, because Q_INIT_RESOURCE declares its function in the enclosing namespace.
static void RegisterVoiceResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(voice);
        return true;
    }();
    (void)done;
}

namespace vireo {

std::string PromptResourcePath(PromptSet set, std::string_view name) {
    return ":/voice/" + std::string(PromptSetFolder(set)) + "/" + std::string(name) + ".wav";
}

QByteArray PromptResourceBytes(PromptSet set, std::string_view name) {
    RegisterVoiceResources();
    QFile file(QString::fromStdString(PromptResourcePath(set, name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

VoicePrompter::VoicePrompter(VoiceQueue* queue, QObject* parent, const std::string& device)
    : QObject(parent), player_(device) {
    if (!queue) {
        ownQueue_ = std::make_unique<VoiceQueue>();
        queue = ownQueue_.get();
    }
    queue_ = queue;
    queue_->SetPlayer(&player_);
    timer_.setInterval(VoiceQueue::kTickMs);
    connect(&timer_, &QTimer::timeout, this, &VoicePrompter::OnTick);
    ChooseLanguage(0);
}

VoicePrompter::~VoicePrompter() {
    if (queue_) queue_->SetPlayer(nullptr);  // the queue may outlive this player
}

void VoicePrompter::ChooseLanguage(int languageIndex) {
    set_ = PromptSetForLanguage(languageIndex);
    player_.ClearPrompts();
    loaded_ = false;
}

bool VoicePrompter::SetLanguage(int languageIndex) {
    ChooseLanguage(languageIndex);
    return LoadPrompts();
}

bool VoicePrompter::LoadPrompts() {
    loaded_ = true;
    bool all = true;
    for (std::string_view name : kPromptNames) {
        const QByteArray bytes = PromptResourceBytes(set_, name);
        const std::vector<uint8_t> wav(bytes.begin(), bytes.end());
        all = player_.AddPrompt(std::string(name), wav) && all;
    }
    return all;
}

void VoicePrompter::SpeakText(std::string_view text) {
    queue_->SpeakText(text);
    Wake();
}

void VoicePrompter::Wake() {
    if (!loaded_ && queue_->Active()) LoadPrompts();
    // Like enabling an enabled timer: a running timer keeps its rhythm.
    if (queue_->Active() && !timer_.isActive()) timer_.start();
}

void VoicePrompter::OnTick() {
    if (!queue_->Tick()) timer_.stop();
}

}  // namespace vireo
