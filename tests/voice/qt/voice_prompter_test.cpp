// The voice prompter: it finds all recordings of both sets among the program's resources, and
// its timer runs while the queue has text and stops when it has been spoken. Played on a device
// that does not exist, so every start fails and is retried, as on a machine without sound.
#include <QCoreApplication>
#include <QTest>

#include "voice/qt/voice_prompter.h"
#include "voice/wave_file.h"

using namespace vireo;

namespace {

// Starts every prompt at once and never refuses: the timer's rhythm alone moves the queue.
class AlwaysPlays : public PromptPlayer {
public:
    PromptOutcome Play(const std::string& name) override {
        played.push_back(name);
        return PromptOutcome::Started;
    }
    std::vector<std::string> played;
};

}  // namespace

class VoicePrompterTest : public QObject {
    Q_OBJECT
private slots:
    void resourcesHoldBothSets() {
        for (PromptSet set : {PromptSet::Mandarin, PromptSet::English})
            for (std::string_view name : kPromptNames) {
                const QByteArray bytes = PromptResourceBytes(set, name);
                const WaveParse r =
                    ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), std::size_t(bytes.size()));
                QVERIFY2(r.ok, PromptResourcePath(set, name).c_str());
                QCOMPARE(r.wave.sampleRate, 44100);
            }
        QVERIFY(PromptResourceBytes(PromptSet::English, "SX").isEmpty());
    }

    void languageLoadsItsSet() {
        VoicePrompter prompter(nullptr, nullptr, "hw:CARD=VireoNoSuchCard");
        QCOMPARE(prompter.Set(), PromptSet::Mandarin);
        QVERIFY(prompter.SetLanguage(2));
        QCOMPARE(prompter.Set(), PromptSet::English);
        for (std::string_view name : kPromptNames) QVERIFY(prompter.Player().HasPrompt(std::string(name)));
        QVERIFY(prompter.SetLanguage(1));
        QCOMPARE(prompter.Set(), PromptSet::Mandarin);

        // Chosen lazily: nothing is read until there is something to say, then the new set.
        prompter.ChooseLanguage(2);
        QCOMPARE(prompter.Set(), PromptSet::English);
        QVERIFY(!prompter.Player().HasPrompt("S1"));
        prompter.Wake();  // nothing queued
        QVERIFY(!prompter.Player().HasPrompt("S1"));
        prompter.SpeakText("1");
        for (std::string_view name : kPromptNames) QVERIFY(prompter.Player().HasPrompt(std::string(name)));
    }

    void timerRunsWhileThereIsText() {
        VoiceQueue queue;  // the model's queue
        VoicePrompter prompter(&queue, nullptr, "hw:CARD=VireoNoSuchCard");
        QVERIFY(!prompter.TimerActive());
        prompter.Wake();  // nothing queued: stays idle
        QVERIFY(!prompter.TimerActive());

        // No sound device: the first digit is retried and the timer keeps running.
        queue.SpeakText("1A");
        prompter.Wake();
        QVERIFY(prompter.TimerActive());
        QTest::qWait(350);
        QVERIFY(prompter.TimerActive());
        QCOMPARE(queue.Position(), std::size_t(0));

        // A player that starts everything: the text is spoken and the timer stops.
        AlwaysPlays player;
        queue.SetPlayer(&player);
        prompter.SpeakText("1A2");
        QTRY_VERIFY_WITH_TIMEOUT(!prompter.TimerActive(), 5000);
        QCOMPARE(player.played, (std::vector<std::string>{"S1", "SA", "S2"}));
        queue.SetPlayer(&prompter.Player());
    }
};

QTEST_MAIN(VoicePrompterTest)
#include "voice_prompter_test.moc"
