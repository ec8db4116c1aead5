#pragma once
// One saved setting each: a key of the preference store read and written through like a plain
// value, with no copy kept, so a read right after a write sees it and every reader agrees.
//
//   Func::_instance->Coin = Func::_instance->Coin + 50.0f;

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class SavedFloat {
public:
    constexpr SavedFloat(const char* key, float fallback) : key_(key), fallback_(fallback) {}
    operator float() const;
    SavedFloat& operator=(float value);
    SavedFloat& operator=(const SavedFloat& other) { return *this = static_cast<float>(other); }

private:
    const char* key_;
    float fallback_;
};

class SavedInt {
public:
    constexpr SavedInt(const char* key, std::int32_t fallback) : key_(key), fallback_(fallback) {}
    operator std::int32_t() const;
    SavedInt& operator=(std::int32_t value);
    SavedInt& operator=(const SavedInt& other) { return *this = static_cast<std::int32_t>(other); }

private:
    const char* key_;
    std::int32_t fallback_;
};

class SavedText {
public:
    constexpr SavedText(const char* key, const char* fallback) : key_(key), fallback_(fallback) {}
    operator std::string() const;
    SavedText& operator=(const std::string& value);
    SavedText& operator=(const SavedText& other) { return *this = static_cast<std::string>(other); }

private:
    const char* key_;
    const char* fallback_;
};

// A yes/no kept as a float: 1 is yes; any other value, the absent one included, is no.
class SavedFlag {
public:
    constexpr explicit SavedFlag(const char* key) : key_(key) {}
    operator bool() const;
    SavedFlag& operator=(bool value);
    SavedFlag& operator=(const SavedFlag& other) { return *this = static_cast<bool>(other); }

private:
    const char* key_;
};

// Whole numbers kept as one text joined by "-" ("0-2-2"): duplicates stay, order stays. A
// piece that is not a decimal 32-bit integer (text damaged outside the game) is skipped and
// logged. Writing an empty list is refused and leaves the saved text as it was.
class SavedIdList {
public:
    constexpr SavedIdList(const char* key, const char* fallback) : key_(key), fallback_(fallback) {}
    operator std::vector<int>() const;
    std::vector<int> get() const { return *this; }
    SavedIdList& operator=(const std::vector<int>& ids);
    SavedIdList& operator=(const SavedIdList& other) { return *this = other.get(); }

private:
    const char* key_;
    const char* fallback_;
};

// Texts kept as one text joined by "-". An absent or empty key reads as one empty text.
class SavedWordList {
public:
    constexpr explicit SavedWordList(const char* key) : key_(key) {}
    operator std::vector<std::string>() const;
    std::vector<std::string> get() const { return *this; }
    SavedWordList& operator=(const std::vector<std::string>& words);
    SavedWordList& operator=(const SavedWordList& other) { return *this = other.get(); }

private:
    const char* key_;
};

// Text pieces between the separators, empty pieces included: split("a--b", '-') = {a, "", b}.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace game
