/*
 * Loads a hunspell dictionary from its .aff and .dic files and answers spelling questions about Qt
 * strings. shared() keeps one checker per base path for the process and builds it on first
 * request. The constructor checks that both files can be read before hunspell sees them, and it
 * records the dictionary's encoding. Every query passes the word through encode(), which gives
 * UTF-8 bytes unchanged to a UTF-8 dictionary and otherwise converts them with iconv. Suggestions
 * come back through decode().
 */
#include "platform/HunspellSpellChecker.h"

#include <hunspell.hxx>
#include <iconv.h>

#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "store/core/Exceptions.h"

namespace tv {

namespace {

void requireReadable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file " + path);
}

// Takes the name by value so it can be upper-cased in place, so "utf-8" and "Utf8" both count.
bool isUtf8Name(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "UTF-8" || name == "UTF8";
}

// Converts with iconv; none when a character does not fit the target.
std::optional<std::string> convert(const std::string& bytes, const std::string& from, const std::string& to) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // The output room is four bytes per input byte, plus four. Any iconv failure gives none,
    // including running out of that room, as does a conversion that cannot be opened.
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::shared_ptr<HunspellSpellChecker> HunspellSpellChecker::shared(const std::string& basePath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<HunspellSpellChecker>> loaded;
    std::lock_guard lock(mutex);
    // The key is the path string as given, so two spellings of one path load two checkers.
    // operator[] first inserts an empty entry, which the catch removes again.
    auto& checker = loaded[basePath];
    if (!checker) {
        try {
            checker = std::make_shared<HunspellSpellChecker>(basePath);
        } catch (...) {
            loaded.erase(basePath);   // a dictionary installed later loads then
            throw;
        }
    }
    return checker;
}

HunspellSpellChecker::HunspellSpellChecker(const std::string& basePath) {
    const std::string aff = basePath + ".aff", dic = basePath + ".dic";
    requireReadable(aff);
    requireReadable(dic);
    hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    encoding_ = hunspell_->get_dict_encoding();
    utf8_ = isUtf8Name(encoding_);
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

std::optional<std::string> HunspellSpellChecker::encode(const QString& word) const {
    const QByteArray utf8 = word.toUtf8();
    std::string bytes(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (utf8_) return bytes;
    return convert(bytes, "UTF-8", encoding_);
}

QString HunspellSpellChecker::decode(const std::string& bytes) const {
    if (utf8_) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::optional<std::string> utf8 = convert(bytes, encoding_, "UTF-8");
    return utf8 ? QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size())) : QString();
}

bool HunspellSpellChecker::spell(const QString& word) {
    const std::optional<std::string> bytes = encode(word);
    return bytes && hunspell_->spell(*bytes);   // a word the dictionary cannot write is not in it
}

QStringList HunspellSpellChecker::suggest(const QString& word) {
    const std::optional<std::string> bytes = encode(word);
    // A word that cannot be encoded gets an empty list rather than a failure.
    if (!bytes) return {};
    QStringList suggestions;
    for (const std::string& s : hunspell_->suggest(*bytes)) {
        const QString decoded = decode(s);
        // decode() returns an empty string when a suggestion cannot be converted back, so such
        // suggestions are dropped.
        if (!decoded.isEmpty()) suggestions << decoded;
    }
    return suggestions;
}

void HunspellSpellChecker::addWord(const QString& word) {
    // A word that the dictionary's encoding cannot hold is not added, and nothing reports it.
    if (const std::optional<std::string> bytes = encode(word)) hunspell_->add(*bytes);
}

} // namespace tv
