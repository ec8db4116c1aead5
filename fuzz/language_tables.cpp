// The language tables: any text through the table parser gives a table whose every entry is
// found again by its key, in any case, with the text the parser kept for it.

#include "fuzz/fuzz_support.hpp"
#include "game/i18n/game_language.hpp"

void fuzz::prepare(Preparation& preparation) {
    for (const char* word : {"|", "\\n", "\n", "\r\n", "Start|", "Score|"}) preparation.add_word(word);
}

namespace {

std::string upper_case(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    const game::GameLanguage::GameTexts table = game::GameLanguage::parse(text, "Language/fuzzed.txt");
    for (const game::GameLanguage::GameText& entry : table.values) {
        if (entry.name.empty() || entry.text.empty()) fuzz::broken("an entry without a key or a text");
        if (table.getText(entry.name) != entry.text) fuzz::broken("an entry not found by its own key");
        if (table.getText(upper_case(entry.name)) != entry.text) fuzz::broken("a key found only in its own case");
        (void)table.getFont(entry.name);
    }
    return 0;
}
