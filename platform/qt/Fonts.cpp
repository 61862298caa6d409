#include "platform/qt/Fonts.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

namespace plat {
namespace {

// Where fonts-wine puts its replacement faces.
constexpr const char* kWineFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};

// The heavy face that stands in for Arial Black has to be asked for by weight.
constexpr int kBlackWeight = 900;
constexpr int kDefaultEmPixels = 12;

// Wine's MS Sans Serif carries a single bitmap size (8 points at 96 dpi: an 11-pixel em in a 13-pixel
// cell) and reports broken metrics in bold; any other request goes to the next substitute.
constexpr int kBitmapDialogEm = 11;
constexpr int kBitmapDialogCell = 13;

struct Substitute {
    const char* family;
    int minimumWeight;   // the weight the face brings with it
    bool dialogSizeOnly; // usable only regular and at the one size it has
};

struct FaceEntry {
    const char* face;                      // lower case
    std::array<Substitute, 3> substitutes; // unused places have no family
};

const FaceEntry kFaceTable[] = {
    {"tahoma", {{{"Tahoma", 0, false}, {"DejaVu Sans", 0, false}}}},
    {"ms shell dlg 2", {{{"Tahoma", 0, false}, {"DejaVu Sans", 0, false}}}},
    {"ms sans serif",
     {{{"MS Sans Serif", 0, true}, {"Liberation Sans", 0, false}, {"DejaVu Sans", 0, false}}}},
    {"ms shell dlg",
     {{{"MS Sans Serif", 0, true}, {"Liberation Sans", 0, false}, {"DejaVu Sans", 0, false}}}},
    {"arial", {{{"Liberation Sans", 0, false}, {"DejaVu Sans", 0, false}}}},
    {"arial black",
     {{{"Lato", kBlackWeight, false},
       {"Liberation Sans", kFontWeightBold, false},
       {"DejaVu Sans", kFontWeightBold, false}}}},
    {"courier new", {{{"Liberation Mono", 0, false}, {"DejaVu Sans Mono", 0, false}}}},
    // The tickets' monospaced face: DejaVu Sans Mono shares its open, humanist letter shapes.
    {"lucida console", {{{"DejaVu Sans Mono", 0, false}, {"Liberation Mono", 0, false}}}},
    {"times new roman", {{{"Liberation Serif", 0, false}, {"DejaVu Serif", 0, false}}}},
};

QString Lowered(std::string_view face) {
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).trimmed().toLower();
}

const FaceEntry* FindFace(std::string_view face) {
    const QString key = Lowered(face);
    for (const FaceEntry& entry : kFaceTable) {
        if (key == QLatin1String(entry.face))
            return &entry;
    }
    return nullptr;
}

int NormalisedWeight(int weight) {
    return weight <= 0 ? kFontWeightNormal : std::clamp(weight, 1, 1000);
}

struct ResolvedFace {
    QString family;
    int weight;
};

bool Usable(const Substitute& substitute, int height, int weight) {
    if (!substitute.dialogSizeOnly)
        return true;
    return weight < kFontWeightBold && (height == kBitmapDialogCell || height == -kBitmapDialogEm);
}

ResolvedFace ResolveFace(std::string_view face, int height, int weight) {
    const FaceEntry* entry = FindFace(face);
    if (entry == nullptr)
        return {QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), weight};
    const Substitute* last = nullptr;
    for (const Substitute& substitute : entry->substitutes) {
        if (substitute.family == nullptr)
            break;
        last = &substitute;
        if (!Usable(substitute, height, weight))
            continue;
        if (QFontDatabase::hasFamily(QLatin1String(substitute.family)))
            return {QLatin1String(substitute.family), std::max(weight, substitute.minimumWeight)};
    }
    // Nothing installed: leave the choice to the font matcher with the plainest name we know.
    return {QLatin1String(last->family), std::max(weight, last->minimumWeight)};
}

// Measuring a dozen sizes per request would be slow in painting code, so results are kept.
using CellKey = std::tuple<QString, int, bool, int>;
std::mutex g_cellMutex;
std::map<CellKey, int> g_cellPixelSizes;

int PixelSizeForCellHeight(const QFont& base, int cellHeight) {
    const CellKey key{base.family(), base.weight(), base.italic(), cellHeight};
    {
        std::lock_guard lock(g_cellMutex);
        if (auto found = g_cellPixelSizes.find(key); found != g_cellPixelSizes.end())
            return found->second;
    }
    // Every face's cell is at least its em and well under twice it, so the answer lies in
    // [cellHeight / 2, cellHeight]; ties go to the smaller size so that text fits its space.
    int best = cellHeight;
    int bestDistance = -1;
    for (int pixels = std::max(1, cellHeight / 2); pixels <= cellHeight; ++pixels) {
        QFont probe(base);
        probe.setPixelSize(pixels);
        const int distance = std::abs(QFontMetrics(probe).height() - cellHeight);
        if (bestDistance < 0 || distance < bestDistance) {
            best = pixels;
            bestDistance = distance;
        }
    }
    std::lock_guard lock(g_cellMutex);
    g_cellPixelSizes[key] = best;
    return best;
}

} // namespace

void LoadBundledFonts() {
    for (const char* path : kWineFontFiles) {
        const QString file = QString::fromUtf8(path);
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
    // Names set elsewhere (style sheets, setFamily) go the same way as FontFromLogfont.
    for (const FaceEntry& entry : kFaceTable) {
        QStringList families;
        for (const Substitute& substitute : entry.substitutes) {
            if (substitute.family != nullptr)
                families << QLatin1String(substitute.family);
        }
        // Qt compares substitution keys without regard to letter case.
        const QString name = QLatin1String(entry.face);
        QFont::removeSubstitutions(name);
        QFont::insertSubstitutions(name, families);
    }
    std::lock_guard lock(g_cellMutex);
    g_cellPixelSizes.clear();
}

QStringList FontSubstitutes(std::string_view face, int height, int weight) {
    const FaceEntry* entry = FindFace(face);
    if (entry == nullptr)
        return {QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()))};
    QStringList families;
    for (const Substitute& substitute : entry->substitutes) {
        if (substitute.family == nullptr)
            break;
        if (!Usable(substitute, height, NormalisedWeight(weight)))
            continue;
        families << QLatin1String(substitute.family);
    }
    return families;
}

QFont FontFromLogfont(std::string_view face, int height, int weight, bool italic) {
    const ResolvedFace resolved = ResolveFace(face, height, NormalisedWeight(weight));
    QFont font(resolved.family);
    font.setWeight(static_cast<QFont::Weight>(resolved.weight));
    font.setItalic(italic);
    font.setKerning(false);
    if (height == kBitmapDialogCell && resolved.family == QLatin1String("MS Sans Serif"))
        font.setPixelSize(kBitmapDialogEm); // a bitmap face measures the same at every size
    else if (height > 0)
        font.setPixelSize(PixelSizeForCellHeight(font, height));
    else if (height < 0)
        font.setPixelSize(-height);
    else
        font.setPixelSize(kDefaultEmPixels);
    return font;
}

QFont DialogFont() {
    return FontFromLogfont("MS Sans Serif", -kBitmapDialogEm);
}

} // namespace plat
