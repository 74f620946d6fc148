#pragma once
// Words of random letters and digits for the benchmarks' fixed-seed dictionaries.
#include <random>
#include <string>

inline std::string randomWord(std::mt19937& random, size_t minLength, size_t maxLength) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string word(minLength + random() % (maxLength - minLength + 1), ' ');
    for (char& c : word) c = letters[random() % letters.size()];
    return word;
}
