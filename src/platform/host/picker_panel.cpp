/*
 * Lists a folder's pictures once, at construction, and shows them as pages of buttons above a row
 * of commands. Turning to a page rebuilds the buttons and asks a decoder thread for a thumbnail of
 * each file on it; the results return as letters in the mailbox. A file's index in the sorted list
 * ties its button, page and thumbnail together. Picking and cancelling both end in `finish`.
 */
#include "platform/host/picker_panel.h"

#include <cctype>

#include <fmt/core.h>

#include "platform/paint/canvas.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr int kPerPage = kColumns * kRows;
constexpr double kTileHeight = 290;
constexpr double kTilePitch = kTileHeight + 16;
constexpr double kNameHeight = 48;
// 136 + 2 * 306 - 8 = 740, which makes the panel 740 + 60 + 80 + 56 = 936 high.
constexpr double kStatusTop = style::kContentTop + kRows * kTilePitch - 8;
constexpr double kStatusHeight = 60;
constexpr double kCommandHeight = 80;
constexpr Size kSize{1400, kStatusTop + kStatusHeight + kCommandHeight + 56};
constexpr Size kThumbnail{282, 230};

bool isPicture(const fs::directory_entry& entry) {
    std::string extension = entry.path().extension();
    // `tolower` is undefined for a negative `char`, hence the `unsigned char` parameter.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    std::error_code error;
    return (extension == ".png" || extension == ".jpg" || extension == ".jpeg") &&
           entry.is_regular_file(error);
}

std::vector<fs::path> picturesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The overloads with an error code do not throw. A folder that cannot be opened gives an empty
    // list, and an error on the way ends the list early.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (isPicture(*entry)) files.push_back(entry->path());
    }
    // A folder is read in no particular order, and the indices need a fixed one.
    std::ranges::sort(files);
    return files;
}

std::shared_ptr<const Bitmap> makeThumbnail(const fs::path& file) {
    const auto picture = decodePicture(file);
    if (!picture) return nullptr;
    // The smaller ratio keeps the whole picture inside: 564 by 300 gives min(0.5, 0.77), so 282 by
    // 150. Small pictures are enlarged.
    const double scale = std::min(kThumbnail.width / picture->width(), kThumbnail.height / picture->height());
    auto thumbnail =
        std::make_shared<Bitmap>(int(picture->width() * scale), int(picture->height() * scale), false);
    Canvas(*thumbnail).draw(*picture, thumbnail->rect());
    return thumbnail;
}

}  // namespace

PickerPanel::PickerPanel(const fs::path& folder, Mailbox& mailbox, Overlays::PicturePicked done)
    : Panel("选择图片", kSize),
      m_folder(folder),
      m_files(picturesIn(folder)),
      m_done(std::move(done)),
      m_outbox(mailbox) {
    showPage(0);
}

int PickerPanel::pageCount() const {
    // Rounds up: 9 files make (9 + 7) / 8 = 2 pages. An empty folder still has one, so `showPage`
    // never divides by zero.
    return std::max(1, (static_cast<int>(m_files.size()) + kPerPage - 1) / kPerPage);
}

void PickerPanel::showPage(int page) {
    // Wraps at both ends: of 3 pages, a step back from page 0 gives (-1 + 3) % 3 = 2.
    m_page = (page + pageCount()) % pageCount();
    m_thumbnails.clear();
    clearRows();
    for (int row = 0; row < kRows; ++row) addTiles(row);
    addCommands();
}

void PickerPanel::addTiles(int row) {
    std::vector<Button> tiles;
    const int first = m_page * kPerPage + row * kColumns;
    for (int index = first; index < first + kColumns && index < std::ssize(m_files); ++index) {
        tiles.push_back({.caption = m_files[index].filename(),
                         .action = [this, index] { finish(m_files[index]); },
                         .captioned = false});
        requestThumbnail(index);
    }
    if (!tiles.empty())
        addRow(band(style::kContentTop + row * kTilePitch, kTileHeight), std::move(tiles), kColumns);
}

void PickerPanel::addCommands() {
    const auto turn = [this](int step) {
        // Read before `showPage` replaces the rows that the focus refers to.
        const int column = focus().column;
        showPage(m_page + step);
        setFocus({-1, column});
    };
    std::vector<Button> commands;
    if (pageCount() > 1) commands = {{"上一页", [turn] { turn(-1); }}, {"下一页", [turn] { turn(1); }}};
    commands.push_back({"取消", [this] { cancel(); }});
    const double width = 300.0 * double(commands.size());
    addRow({(kSize.width - width) / 2, kStatusTop + kStatusHeight, width, kCommandHeight},
           std::move(commands));
}

void PickerPanel::requestThumbnail(int index) {
    m_decoder.post([this, index, file = m_files[index], sender = m_outbox.sender()] {
        // Runs on the decoder thread, which is why `m_page` is atomic. A job whose page has been
        // left is skipped; coming back to the page posts a new one.
        if (index / kPerPage != m_page) return;
        // The capture calls `makeThumbnail`, so the decoding is done here and only the finished
        // bitmap travels in the letter.
        sender.post([this, index, thumbnail = makeThumbnail(file)] {
            m_thumbnails[index] = thumbnail;
            changed();
        });
    });
}

void PickerPanel::finish(std::optional<fs::path> picture) {
    close();
    m_done(std::move(picture));
}

std::string PickerPanel::status() const {
    return m_files.empty() ? "这个文件夹里没有 PNG 或 JPEG 图片"
                           : fmt::format("第 {} 页，共 {} 页", m_page + 1, pageCount());
}

std::vector<std::string> PickerPanel::contentTexts() const {
    return {status()};
}

void PickerPanel::drawContent(Canvas& canvas) const {
    if (m_files.empty()) {
        style::drawLine(canvas, band(350, 70), status(), 44, style::kPaper);
        style::drawLine(canvas, band(430, 60), m_folder, 32, style::kFaded);
        return;
    }
    style::drawLine(canvas, band(kStatusTop, kStatusHeight), status(), 28, style::kFaded);
    // The last row holds the commands and has no thumbnails.
    for (int row = 0; row + 1 < std::ssize(rows()); ++row) {
        for (int column = 0; column < std::ssize(rows()[row]); ++column) drawTile(canvas, {row, column});
    }
}

void PickerPanel::drawTile(Canvas& canvas, Slot slot) const {
    const Button& tile = rows()[slot.row][slot.column];
    const Color ink = slot == focus() ? style::kInk : style::kPaper;
    const Rect frame{tile.rect.x + 12, tile.rect.y + 12, tile.rect.width - 24, kThumbnail.height};
    style::drawLine(canvas, {frame.x, frame.bottom(), frame.width, kNameHeight}, tile.caption, 26, ink);

    // The same index that `addTiles` gave the button: page 1, row 1, column 2 is 8 + 4 + 2 = 14.
    // No entry means not decoded yet, a null one that decoding failed.
    const auto entry = m_thumbnails.find(m_page * kPerPage + slot.row * kColumns + slot.column);
    if (entry == m_thumbnails.end() || !entry->second) {
        style::drawLine(canvas, frame, entry == m_thumbnails.end() ? "…" : "无法显示", 32, ink);
        return;
    }
    // Centred in the frame, and rounded to whole pixels so that the bitmap is not blurred by
    // resampling.
    const Rect size = entry->second->rect();
    canvas.draw(*entry->second, {std::round(frame.center().x - size.width / 2),
                                 std::round(frame.center().y - size.height / 2), size.width, size.height});
}

}  // namespace xq::platform
