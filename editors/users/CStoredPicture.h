#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

class CServerConnection;
class QPainter;
class QRect;

// A picture of the server's file store as a panel shows it: downloaded, decoded and drawn to cover its
// frame. Bytes that do not decode as a picture are not kept, so nothing but a picture is ever written
// out for the desktop's viewer.
class CStoredPicture {
public:
    CStoredPicture() = default;
    // Removes the files written for the viewer.
    ~CStoredPicture();
    CStoredPicture(const CStoredPicture&) = delete;
    CStoredPicture& operator=(const CStoredPicture&) = delete;

    // Downloads the name and keeps it when a complete file arrived that decodes as a picture; a dead
    // link or a missing file leaves nothing held.
    void Load(CServerConnection& connection, const std::string& name);
    void Clear();

    bool IsHeld() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }

    // The picture drawn into the frame, covering it, centred, what overflows cut off.
    void Draw(QPainter& painter, const QRect& frame) const;

    // Writes the bytes into the user's private temporary folder under a random name beginning with the
    // prefix and ending in ".jpg" (never a fixed name another user could have put a link at); the
    // file's path, or empty when nothing is held or the file could not be written whole (a cut file is
    // removed, never given). The held picture is written once and its file given again; the files are
    // removed with the holder (at program end), as a viewer may still be reading one after the picture
    // was replaced.
    std::string WriteForViewer(const std::string& prefix);

private:
    QImage m_image;
    std::vector<std::uint8_t> m_bytes;
    // The file of the held picture, and every file written so far.
    std::string m_viewerFile;
    std::vector<std::string> m_writtenFiles;
};
