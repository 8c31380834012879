#include "platform/store/store.h"

#include "base/log.h"
#include "platform/store/file_writer.h"
#include "platform/store/files.h"

namespace xq::platform {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 16 << 20;

/// As `touch` or an editor may leave one: there is nothing in it to lose.
bool holdsNothing(std::string_view bytes) {
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

Store::Store(std::filesystem::path folder) : m_folder(std::move(folder)) {}
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() {
    // The run is ending, so nobody is left to tell but the log.
    if (m_writer && !m_writer->flush()) {
        log::error("store: the last save in {} did not reach the disk; it keeps what it had before",
                   m_folder.string());
    }
}

void Store::set(std::string_view name, std::string_view key, StoreValue value) {
    m_dictionaries[std::string(name)].insert_or_assign(std::string(key), std::move(value));
}

bool Store::erase(std::string_view name) {
    return m_dictionaries.erase(std::string(name)) > 0;
}

bool Store::save(std::string_view name) {
    const auto file = fileOf(name);
    if (!file) return false;
    // A television's flash can take a good part of a second to sync: the loop does not wait for it.
    if (!m_writer) m_writer = std::make_unique<FileWriter>();
    m_writer->write(*file, formatDictionary(m_dictionaries[std::string(name)]));
    return !m_writer->hasFailed(*file);
}

bool Store::flush() {
    return !m_writer || m_writer->flush();
}

Loaded Store::load(std::string_view name) {
    // Or a save still on its way would be read as it was before.
    flush();
    const auto file = fileOf(name);
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) return Loaded::Nothing;

    const std::optional<std::string> bytes = readFile(*file, MAX_FILE_BYTES);
    if (bytes && holdsNothing(*bytes)) return Loaded::Nothing;
    auto dictionary = parseDictionary(bytes.value_or(""));
    if (!dictionary) {
        setAside(*file);
        return Loaded::Damaged;
    }
    m_dictionaries[std::string(name)] = std::move(*dictionary);
    return Loaded::Whole;
}

const StoreValue* Store::find(std::string_view name, std::string_view key) const {
    const auto dictionary = m_dictionaries.find(name);
    if (dictionary == m_dictionaries.end()) return nullptr;
    const auto entry = dictionary->second.find(key);
    return entry == dictionary->second.end() ? nullptr : &entry->second;
}

std::optional<std::filesystem::path> Store::fileOf(std::string_view name) const {
    if (isPlainName(name)) return m_folder / fmt::format("{}.store", name);
    log::warning("the dictionary \"{}\" cannot have a file", name);
    return std::nullopt;
}

}  // namespace xq::platform
