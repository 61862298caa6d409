#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The firm's logo and map on the info panels: files in the file store's info-panel image folder, which
// the info-panel web server serves, named by the firm id and the picture's suffix.

enum class FirmPicture { kLogo, kMap };

inline constexpr const char* kFirmImageFolder = "/var/www/TabloHost/firmimages/";

// The upload's suffix (".jpg" or ".jpeg", lower case) from the chosen file's own name; nothing for
// any other file, which is never sent to a folder a web server serves.
std::optional<std::string> UploadSuffix(std::string_view localPath);
// A stored picture is fetched and drawn only when its name ends in .jpg or .jpeg (any case).
bool IsShownPictureName(std::string_view fileName);

// "logo_%010u.jpg" / "map_%010u.jpg" and the same in the image folder.
std::string FirmPictureName(FirmPicture picture, std::uint32_t firmId, std::string_view suffix);
std::string FirmPicturePath(std::string_view fileName);
// The picture's row updated after an upload, with the server's time of it.
std::string FirmPictureStatement(FirmPicture picture, std::uint32_t firmId, std::string_view fileName);

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PictureRect&) const = default;
};
// The picture scaled into the frame keeping its proportion, centred across the spare direction;
// the frame itself for a picture without size.
PictureRect FitCentred(const PictureRect& frame, int pictureWidth, int pictureHeight);
