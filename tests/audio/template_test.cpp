// AudioSource read from a template: its clip found by name in the world's audio system, its
// playing values, and what happens when the clip or the audio system is missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/audio/register_audio_components.hpp"
#include "silent_fixture.hpp"

namespace audio_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Members are built in the order they are declared, so the registry and resources exist before the
// library that takes them. The constructor body runs last: the components are registered after the
// library is built, but before a test instantiates anything.
class AudioTemplate : public SilentWorld {
protected:
    AudioTemplate() { engine::register_audio_components(registry); }

    engine::ComponentRegistry registry;
    engine::Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/audio"};
    engine::TemplateLibrary library{resources, registry};
};

TEST_F(AudioTemplate, EveryValueArrivesAndPlayOnAwakeStartsTheClip) {
    // Checked first, so that a fault in the registration is not mistaken for one in the template.
    EXPECT_THAT(registry.problems(), ElementsAre());
    auto hum = tone("engine_loop", 0.5);
    // The fixture's sound folder does not exist, so the clip has to be added under its name before
    // the template asks for it.
    audio.clips().add(hum);
    // Has to be in place before instantiate(), since the missing horn clip is logged while the
    // template is being built.
    tw_test_support::LogCapture log;
    engine::GameObject* engine_object = library.instantiate("Sounds/Engine", world);
    ASSERT_NE(engine_object, nullptr) << ::testing::PrintToString(library.last_errors());
    const engine::AudioSource& source = *engine_object->get_component<engine::AudioSource>();
    EXPECT_EQ(source.clip(), hum);
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.play_on_awake());
    EXPECT_TRUE(source.mute());
    run(1.0);  // twice the clip's length at pitch 1: only the loop keeps it going
    // At pitch 1.5 one second covers 1.5 s of clip, three passes of the 0.5 s tone. The source is
    // also muted, which does not stop it from playing.
    EXPECT_TRUE(source.is_playing());

    // A name the sound folder does not have leaves the source without a clip, logged.
    const engine::AudioSource& horn = *engine_object->find("Horn")->get_component<engine::AudioSource>();
    EXPECT_EQ(horn.clip(), nullptr);
    EXPECT_FLOAT_EQ(horn.volume(), 0.8f);
    EXPECT_THAT(log.text(), HasSubstr("no_such_horn"));
}

TEST(AudioTemplateWithoutSystem, AWorldWithoutAudioKeepsTheValuesAndSaysTheClipIsDropped) {
    engine::ComponentRegistry registry;
    engine::register_audio_components(registry);
    engine::Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/audio"};
    engine::TemplateLibrary library{resources, registry};
    engine::World world;
    tw_test_support::LogCapture log;
    engine::GameObject* made = library.instantiate("Sounds/Engine", world);
    ASSERT_NE(made, nullptr);
    const engine::AudioSource& source = *made->get_component<engine::AudioSource>();
    // Only the clip needs the audio system, since it is looked up there by name. Plain values such
    // as the pitch still arrive, and the object is still made.
    EXPECT_EQ(source.clip(), nullptr);
    EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
    EXPECT_THAT(log.text(), HasSubstr("no AudioSystem in this world for clip 'engine_loop'"));
}

TEST(AudioTemplateErrors, WrongValuesNameTheFileAndThePath) {
    engine::ComponentRegistry registry;
    engine::register_audio_components(registry);
    engine::Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/audio"};
    engine::TemplateLibrary library{resources, registry};
    // Every expected message starts with the template file and the path to the field inside it; 0
    // is the first and only component in the text built below.
    const std::string at = "Sounds/Bad.json: /components/0/fields/";
    // Three values of the wrong type and one field name that does not exist. An integer 1 is not
    // taken as true.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"clip": 3})", at + "clip: expected a clip name, got 3"},
        {R"({"volume": "loud"})", at + R"(volume: expected a number, got "loud")"},
        {R"({"loop": 1})", at + "loop: expected true or false, got 1"},
        {R"({"playOnWake": true})", at + R"(playOnWake: AudioSource has no field "playOnWake")"},
    };
    for (const auto& [fields, error] : cases) {
        SCOPED_TRACE(fields);
        // Wraps the fields in a complete template, so the field is the only thing wrong with it.
        // The closing characters end the component, the list and the template, in that order.
        const std::string text =
            std::string(R"({"name": "Bad", "components": [{"type": "AudioSource", "fields": )") + fields + "}]}";
        // One bad field rejects the whole template: null comes back and the reason is in
        // last_errors().
        EXPECT_EQ(library.parse_template("Sounds/Bad", text), nullptr);
        EXPECT_THAT(library.last_errors(), Contains(error));
    }
}

}  // namespace
}  // namespace audio_test
