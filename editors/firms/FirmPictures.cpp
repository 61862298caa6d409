/*
 * Holds the naming, paths, SQL and layout for a firm's logo and map. The local file's lower-case
 * suffix decides whether an upload is allowed and becomes part of the stored name; the same test
 * decides whether a stored name is fetched. FitCentred computes the rectangle a frame draws into.
 */
#include "editors/firms/FirmPictures.h"

#include "common/SqlText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Converting through unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The suffix of the name's last part, from its last '.'; empty when it has none.
std::string LowerSuffix(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : Lower(name.substr(dot));
}

} // namespace

std::optional<std::string> UploadSuffix(std::string_view localPath) {
    const std::string suffix = LowerSuffix(localPath);
    if (suffix == ".jpg" || suffix == ".jpeg")
        return suffix;
    return std::nullopt;
}

bool IsShownPictureName(std::string_view fileName) {
    return UploadSuffix(fileName).has_value();
}

std::string FirmPictureName(FirmPicture picture, std::uint32_t firmId, std::string_view suffix) {
    // 32 bytes hold "logo_" or "map_", ten digits and the terminator. Example: firm 42 becomes
    // "logo_0000000042".
    char name[32];
    std::snprintf(name, sizeof name, picture == FirmPicture::kLogo ? "logo_%010u" : "map_%010u", firmId);
    return name + std::string(suffix);
}

std::string FirmPicturePath(std::string_view fileName) {
    return kFirmImageFolder + std::string(fileName);
}

std::string FirmPictureStatement(FirmPicture picture, std::uint32_t firmId, std::string_view fileName) {
    const bool logo = picture == FirmPicture::kLogo;
    // The file name is escaped, and NOW() stamps the change with the database server's time.
    return std::string("UPDATE ip_r_firmimages SET ") + (logo ? "logo" : "map") + "='" +
           EscapeSqlString(fileName) + "', " + (logo ? "newLogo" : "newMap") +
           "=NOW() WHERE firmId=" + std::to_string(firmId);
}

PictureRect FitCentred(const PictureRect& frame, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return frame;
    PictureRect fitted = frame;
    const long long frameWidth = frame.width;
    const long long frameHeight = frame.height;
    // Compares the aspect ratios by cross-multiplying in 64 bits, so large sides cannot overflow.
    // Example: a 200×100 frame and a 400×100 picture give 20000 against 40000, taking the else
    // branch: height 200*100/400 = 50, y moves down by 25.
    if (frameWidth * pictureHeight > frameHeight * pictureWidth) {
        fitted.width = static_cast<int>(frameHeight * pictureWidth / pictureHeight);
        fitted.x += (frame.width - fitted.width) / 2;
    } else {
        fitted.height = static_cast<int>(frameWidth * pictureHeight / pictureWidth);
        fitted.y += (frame.height - fitted.height) / 2;
    }
    return fitted;
}
