#pragma once
// The texts the game shows, in the player's language: one text table per language, loaded on
// the first look-up and kept until unload().
//
//   label.set_text(GameLanguage::getText("Start"));
//
// A table is the text resource Language/<language in lower case> ("Language/english", shipped as
// assets/Language/english.txt), or, when that is missing, Language/<language as saved>. One entry
// a line:
//
//   Key|Text shown|anything after a second bar is ignored
//
// Lines split at '\n' only (a '\r' before it stays in the text). A line needs a key and a text;
// others are skipped ("# section" lines and blank lines quietly, any other with a warning). "\n" written as a backslash and an 'n' is a line break in the text. Keys
// are looked up ignoring case; the first line with a key wins.
//
// The resources: the ones handed to use_resources(), else those of World::current()'s
// installed Assets (the app's world), so the game needs no wiring of its own.
//
// A count shown with a word ("3 times", "3 veces", "3 раза") takes the word's form for that
// count from the table: count_text(3, "Times") looks up "Times.<form>", the form chosen by the
// language's plural rule, and falls back to "Times" itself when the table has no such line.
//
//   English, Spanish: one (exactly 1), other (everything else, fractions too)
//   Russian:          one (1, 21, 31, ... but not 11), few (2-4, 22-24, ... but not 12-14),
//                     many (0, 5-20, 25-30, ...), other (fractions: "1.5 раза")
//
//   Times|times            Times|раз
//   Times.one|time         Times.one|раз
//   Times.other|times      Times.few|раза
//                          Times.many|раз
//                          Times.other|раза

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

class GameLanguage {
public:
    struct GameText {
        std::string name;  // the key, as written
        std::string text;
        std::string font;  // the tables name no fonts yet: empty, the label's default font
    };

    struct GameTexts {
        std::vector<GameText> values;  // file order, one entry per key (ignoring case)
        std::string defaultFont;

        // The text of `name` (case ignored), "" for an empty name; an unknown name logs
        // "Error text at nameID=<name>" and gives "".
        std::string getText(const std::string& name) const;
        // The font of `name`, defaultFont when the entry names none; unknown names log
        // "Error FONT at nameID=<name>" and give "".
        std::string getFont(const std::string& name) const;
        // Whether the table has a line for `name` (case ignored); asks quietly.
        bool contains(const std::string& name) const;

    private:
        const GameText* find(const std::string& name) const;
    };

    GameLanguage() = delete;

    // Where the tables live: "Language/".
    static inline std::string languageFolder = "Language/";

    // The table of the saved language, loaded on first use.
    static const GameTexts& gameTexts();
    static std::string getText(const std::string& nameID);

    // The table of `language`, falling back to English when it has none; empty when English is
    // missing too.
    static GameTexts loadLanguage(const std::string& language);
    // Builds a table from a table file's text (the format above). A line the table cannot use (no
    // bar, an empty key or text) and a key written again are logged with `file` and the line's
    // number, so a broken table says where it is broken.
    static GameTexts parse(const std::string& text, const std::string& file = "text table");

    // Drops the loaded table; the next look-up loads the saved language again (call it after
    // the player picks another language).
    static void unload();
    // Reads tables from `resources` (not owned; it must outlive its use, or be replaced or
    // cleared with nullptr first). Drops the loaded table when the resources change.
    static void use_resources(const engine::Resources* resources);

    // The saved language: Func's "Language", "English" when nothing is saved. Without a Func
    // (the loading screen) the same saved key, or on a first launch the device's language when
    // the game speaks it.
    static std::string saved_language();

    // --- Counts with a word (plural_forms.cpp) ----------------------------------------------
    enum class PluralForm { One, Few, Many, Other };

    // The form of the word that goes with `n` in `language` (by its saved name); languages
    // without a rule of their own count as English does.
    static PluralForm plural_form(const std::string& language, double n);
    // "one", "few", "many", "other": the ending of the key variant.
    static const char* plural_suffix(PluralForm form);
    // The word of `key` for `n` in the saved language: "<key>.<form>", else "<key>".
    static std::string count_word(double n, const std::string& key);
    // `n`, a space and its word: count_text(3, "Times") is "3 times".
    static std::string count_text(long long n, const std::string& key);

private:
    struct TableFile {
        std::string text;
        std::string file;  // "Language/english.txt"; empty when there is none
    };
    // The table file's text, "" when there is none (logged).
    static std::string loadLanguageFile(const std::string& language);
    static TableFile read_table(const std::string& language);
    static const engine::Resources* resources();
};

}  // namespace game
