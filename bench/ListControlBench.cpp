// Fills a list control of 12 columns with 10 000, 100 000 and 1 000 000 rows the way the event view
// does (pages of 10 000 rows into the same list), sorts it by a text and by a number column, and
// prints per size the time of each step and the program's peak memory, with how much each step grows
// from one size to the next. Each measurement runs in a process of its own, so that the peak memory
// is that size's; the figures are medians of the runs. Runs on the offscreen platform unless told
// otherwise.
//
//   bench_list_control [--runs K] [ROWS ...]
#include "bench/support/BenchSupport.h"
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "ui/list/CMyListCtrl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int kColumns = 12;
constexpr int kTextColumn = 2;
constexpr int kNumberColumn = 5;
// The event view loads its rows in pages of this many.
constexpr int kPageRows = 10000;

using RowTexts = std::array<std::string, kColumns>;

// Rows as a view would fetch them: ids, names, dates, amounts, texts of typical lengths.
class RowMaker {
public:
    RowTexts Next() {
        // About two thousand people, as a large site's event list shows them.
        static const char* const surnames[] = {
            "Kovács", "Szabó",  "Tóth",   "Nagy",     "Horváth", "Kiss",    "Molnár",   "Varga",
            "Farkas", "Balogh", "Papp",   "Takács",   "Juhász",  "Lakatos", "Mészáros", "Oláh",
            "Simon",  "Rácz",   "Fekete", "Szilágyi", "Török",   "Fehér",   "Balázs",   "Gál",
            "Kis",    "Szűcs",  "Kocsis", "Orsós",    "Pintér",  "Fodor",   "Szalai",   "Sipos",
            "Magyar", "Lukács", "Gulyás", "Biró",     "Király",  "Balog",   "László",   "Bogdán",
            "Jakab",  "Sándor", "Boros",  "Fazekas",  "Kelemen", "Antal",   "Somogyi",  "Orosz"};
        static const char* const givenNames[] = {
            "Béla",    "Éva",      "Ödön",      "Zsolt",  "Csaba",     "Ágnes",  "Ürge",
            "Cecília", "Győző",    "Ilona",     "László", "Zsuzsanna", "István", "Katalin",
            "Gábor",   "Erzsébet", "Attila",    "Mária",  "Zoltán",    "Judit",  "Tamás",
            "Andrea",  "Péter",    "Krisztina", "János",  "Csilla",    "Ferenc", "Dóra",
            "Sándor",  "Orsolya",  "Gyula",     "Tünde",  "Imre",      "Anikó",  "Miklós",
            "Enikő",   "Lajos",    "Gyöngyi",   "Dezső",  "Szilvia",   "Endre",  "Nóra"};
        static const char* const doors[] = {"Főbejárat", "Mélygarázs", "Raktár", "Iroda 2", "Porta"};
        const auto name = [&](unsigned value) {
            return std::string(surnames[value % std::size(surnames)]) + " " +
                   givenNames[(value / std::size(surnames)) % std::size(givenNames)];
        };
        RowTexts row;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%010u", Random() % 4000000000u);
        row[0] = buffer;
        std::snprintf(buffer, sizeof buffer, "2024-%02u-%02u %02u:%02u:%02u", Random() % 12 + 1,
                      Random() % 28 + 1, Random() % 24, Random() % 60, Random() % 60);
        row[1] = buffer;
        row[2] = name(Random());
        row[3] = doors[Random() % 5];
        std::snprintf(buffer, sizeof buffer, "[%010u] %s", Random() % 500, doors[Random() % 5]);
        row[4] = buffer;
        row[5] = std::to_string(Random() % 100000);
        row[6] = Random() % 2 ? "Belépés engedélyezve" : "Kilépés";
        std::snprintf(buffer, sizeof buffer, "%u", Random() % 1000000000u);
        row[7] = buffer;
        row[8] = name(Random());
        row[9] = std::to_string(Random() % 60) + ":" + std::to_string(Random() % 60);
        row[10] = Random() % 3 ? "" : "Megjegyzés a bejegyzéshez";
        row[11] = "Szerver " + std::to_string(Random() % 4);
        return row;
    }

private:
    unsigned Random() {
        m_seed = m_seed * 1103515245u + 12345u;
        return m_seed >> 8;
    }
    unsigned m_seed = 12345;
};

// The processor time of this thread: on a busy machine the wall-clock figure includes the time other
// programs had the processor, this one does not.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Adds up the wall-clock and processor time of the stretches it is running.
class StepTimer {
public:
    void Start() {
        m_cpuStart = ThreadCpuMilliseconds();
        m_wall.start();
    }
    void Stop() {
        m_wallMs += static_cast<double>(m_wall.nsecsElapsed()) / 1e6;
        m_cpuMs += ThreadCpuMilliseconds() - m_cpuStart;
    }
    double WallMs() const { return m_wallMs; }
    double CpuMs() const { return m_cpuMs; }

private:
    QElapsedTimer m_wall;
    double m_cpuStart = 0;
    double m_wallMs = 0;
    double m_cpuMs = 0;
};

// One measurement in this process: prints one line of figures for the parent to collect.
int MeasureOnce(int argc, char** argv, int rowCount) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();

    QWidget window;
    window.resize(1300, 860);
    auto* list = new CMyListCtrl(&window);
    list->setGeometry(0, 0, 1280, 840);
    window.show();
    QApplication::processEvents();

    StepTimer fill;
    fill.Start();
    list->Reset(ListPopupSettings{});
    for (int column = 0; column < kColumns; ++column)
        list->InsertColumnWithId(column, {"Oszlop " + std::to_string(column), ColumnAlign::Left, -1}, 100,
                                 column);
    fill.Stop();
    // Only the list's work is timed: the rows of the next page are made while the clock stands.
    RowMaker maker;
    std::vector<RowTexts> page;
    for (int done = 0; done < rowCount; done += kPageRows) {
        page.clear();
        for (int i = 0; i < std::min(kPageRows, rowCount - done); ++i)
            page.push_back(maker.Next());
        fill.Start();
        for (const RowTexts& cells : page) {
            const int row = list->InsertItem(list->GetItemCount(), cells[0]);
            for (int column = 1; column < kColumns; ++column)
                list->SetItemTextById(row, column, cells[static_cast<std::size_t>(column)]);
        }
        QApplication::processEvents(); // the view takes in the page
        fill.Stop();
    }
    page = {};

    StepTimer textSort;
    textSort.Start();
    list->OnColumnClick(kTextColumn, Qt::NoModifier);
    QApplication::processEvents();
    textSort.Stop();

    StepTimer numberSort;
    numberSort.Start();
    list->OnColumnClick(kNumberColumn, Qt::NoModifier);
    QApplication::processEvents();
    numberSort.Stop();

    QElapsedTimer timer;
    std::vector<double> paints;
    for (int pass = 0; pass < 11; ++pass) {
        list->verticalScrollBar()->setValue(pass * 1000 % std::max(1, list->verticalScrollBar()->maximum()));
        QApplication::processEvents();
        timer.restart();
        list->viewport()->repaint();
        paints.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(paints.begin(), paints.end());
    std::printf("%.2f %.2f %.2f %.2f %.2f %.2f %.1f %.3f\n", fill.CpuMs(), fill.WallMs(), textSort.CpuMs(),
                textSort.WallMs(), numberSort.CpuMs(), numberSort.WallMs(), bench::PeakResidentMiB(),
                paints[paints.size() / 2]);
    return 0;
}

struct Figures {
    double fillCpu, fillWall, textCpu, textWall, numberCpu, numberWall, peakMb, paintMs;
};

bool RunChild(int rowCount, Figures& figures) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    const std::string command = "'" + std::string(self) + "' --measure " + std::to_string(rowCount);
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr)
        return false;
    const int read = std::fscanf(child, "%lf %lf %lf %lf %lf %lf %lf %lf", &figures.fillCpu,
                                 &figures.fillWall, &figures.textCpu, &figures.textWall, &figures.numberCpu,
                                 &figures.numberWall, &figures.peakMb, &figures.paintMs);
    return pclose(child) == 0 && read == 8;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures MedianFigures(const std::vector<Figures>& runs) {
    const auto median = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& run : runs)
            values.push_back(run.*field);
        return Median(values);
    };
    return {median(&Figures::fillCpu),  median(&Figures::fillWall),  median(&Figures::textCpu),
            median(&Figures::textWall), median(&Figures::numberCpu), median(&Figures::numberWall),
            median(&Figures::peakMb),   median(&Figures::paintMs)};
}

std::string Grouped(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), " ");
    return digits;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--measure")
        return MeasureOnce(argc, argv, std::max(1, std::atoi(argv[2])));

    int runs = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            sizes.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};

    std::vector<Figures> results;
    for (int size : sizes) {
        std::vector<Figures> measured;
        for (int run = 0; run < runs; ++run) {
            Figures figures{};
            if (!RunChild(size, figures)) {
                std::fprintf(stderr, "bench_list_control: the measurement of %d rows failed\n", size);
                return 1;
            }
            measured.push_back(figures);
        }
        results.push_back(MedianFigures(measured));
    }

    std::printf(
        "%d columns, pages of %d rows; medians of %d runs, processor time (wall clock in brackets)\n\n",
        kColumns, kPageRows, runs);
    std::printf(
        "| rows | fill | sort, text column | sort, number column | peak memory | paint one screen |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Figures& f = results[i];
        std::printf("| %s | %.0f ms (%.0f) | %.0f ms (%.0f) | %.0f ms (%.0f) | %.0f MB | %.2f ms |\n",
                    Grouped(sizes[i]).c_str(), f.fillCpu, f.fillWall, f.textCpu, f.textWall, f.numberCpu,
                    f.numberWall, f.peakMb, f.paintMs);
    }
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        const Figures& from = results[i - 1];
        const Figures& to = results[i];
        std::printf(
            "\n%s to %s rows (x%.0f): fill x%.1f, text sort x%.1f, number sort x%.1f (processor time)",
            Grouped(sizes[i - 1]).c_str(), Grouped(sizes[i]).c_str(),
            static_cast<double>(sizes[i]) / sizes[i - 1], to.fillCpu / from.fillCpu,
            to.textCpu / from.textCpu, to.numberCpu / from.numberCpu);
    }
    std::printf("\n");
    return 0;
}
