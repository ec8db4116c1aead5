#pragma once
// A component that writes words of the table into labels from code (a caption that depends on
// the run's state, a tally row with its counts) implements this, so a language change rewrites
// what it shows at once. Labels filled by key (UITextLanguageUpdate) need nothing of this.

namespace game {

class LanguageListener {
public:
    virtual ~LanguageListener() = default;
    // The table now speaks another language: show the same things in it.
    virtual void language_changed() = 0;
};

}  // namespace game
