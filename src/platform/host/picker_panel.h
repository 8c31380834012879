#pragma once

#include <atomic>
#include <filesystem>
#include <map>

#include "platform/host/overlays.h"
#include "platform/host/panel.h"
#include "platform/paint/bitmap.h"
#include "platform/worker.h"

namespace xq::platform {

/// The PNG and JPEG files of a folder, a page at a time. A photograph takes many ticks to decode, so the
/// thumbnails are made on another thread and appear one by one.
class PickerPanel final : public Panel {
public:
    PickerPanel(const std::filesystem::path& folder, Mailbox& mailbox, Overlays::PicturePicked done);

private:
    void cancel() override { finish(std::nullopt); }
    void drawContent(Canvas& canvas) const override;
    std::vector<std::string> contentTexts() const override;

    int pageCount() const;
    std::string status() const;
    void showPage(int page);
    void addTiles(int row);
    void addCommands();
    void requestThumbnail(int index);
    void drawTile(Canvas& canvas, Slot slot) const;
    void finish(std::optional<std::filesystem::path> picture);

    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_files;
    Overlays::PicturePicked m_done;
    std::atomic<int> m_page = 0;
    /// By the file's index; null for a file that does not decode.
    std::map<int, std::shared_ptr<const Bitmap>> m_thumbnails;
    Outbox m_outbox;
    Worker m_decoder;
};

}  // namespace xq::platform
