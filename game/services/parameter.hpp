#pragma once
// One parameter of an analytics event as the game builds it: a key and one value. The values it
// was not given keep their defaults (empty text, -1), which tells the facade which one is meant.

#include <cstdint>
#include <string>

namespace game {

struct Parameter {
    std::string key;
    std::string string_value;
    std::int32_t int_value = -1;
    double float_value = -1;

    Parameter(std::string key_, std::string value) : key(std::move(key_)), string_value(std::move(value)) {}
    Parameter(std::string key_, const char* value) : key(std::move(key_)), string_value(value) {}
    Parameter(std::string key_, std::int32_t value) : key(std::move(key_)), int_value(value) {}
    Parameter(std::string key_, double value) : key(std::move(key_)), float_value(value) {}
};

}  // namespace game
