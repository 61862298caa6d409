// Fills a list control with 100 000 rows of 12 columns, sorts it by a text and by a number column
// and paints one screen of it, printing the time of each step. Runs on the offscreen platform unless
// told otherwise. Usage: bench_list_control [rows]
#include "platform/core/ProcessSetup.h"
#include "platform/qt/Fonts.h"
#include "ui/list/CMyListCtrl.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWidget>

namespace {

constexpr int kColumns = 12;

// Rows as a view would fetch them: ids, names, dates, amounts, texts of typical lengths.
std::vector<std::array<std::string, kColumns>> MakeRows(int count) {
    // About two thousand people, as a large site's event list shows them.
    static const char* const surnames[] = {
        "Kovács", "Szabó",  "Tóth",   "Nagy",     "Horváth", "Kiss",    "Molnár",   "Varga",
        "Farkas", "Balogh", "Papp",   "Takács",   "Juhász",  "Lakatos", "Mészáros", "Oláh",
        "Simon",  "Rácz",   "Fekete", "Szilágyi", "Török",   "Fehér",   "Balázs",   "Gál",
        "Kis",    "Szűcs",  "Kocsis", "Orsós",    "Pintér",  "Fodor",   "Szalai",   "Sipos",
        "Magyar", "Lukács", "Gulyás", "Biró",     "Király",  "Balog",   "László",   "Bogdán",
        "Jakab",  "Sándor", "Boros",  "Fazekas",  "Kelemen", "Antal",   "Somogyi",  "Orosz"};
    static const char* const givenNames[] = {
        "Béla",   "Éva",     "Ödön",      "Zsolt",   "Csaba",   "Ágnes",     "Ürge",     "Cecília", "Győző",
        "Ilona",  "László",  "Zsuzsanna", "István",  "Katalin", "Gábor",     "Erzsébet", "Attila",  "Mária",
        "Zoltán", "Judit",   "Tamás",     "Andrea",  "Péter",   "Krisztina", "János",    "Csilla",  "Ferenc",
        "Dóra",   "Sándor",  "Orsolya",   "Gyula",   "Tünde",   "Imre",      "Anikó",    "Miklós",  "Enikő",
        "Lajos",  "Gyöngyi", "Dezső",     "Szilvia", "Endre",   "Nóra"};
    const auto name = [&](unsigned value) {
        return std::string(surnames[value % std::size(surnames)]) + " " +
               givenNames[(value / std::size(surnames)) % std::size(givenNames)];
    };
    static const char* const doors[] = {"Főbejárat", "Mélygarázs", "Raktár", "Iroda 2", "Porta"};
    std::vector<std::array<std::string, kColumns>> rows(static_cast<std::size_t>(count));
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    char buffer[64];
    for (auto& row : rows) {
        std::snprintf(buffer, sizeof buffer, "%010u", next() % 4000000000u);
        row[0] = buffer;
        std::snprintf(buffer, sizeof buffer, "2024-%02u-%02u %02u:%02u:%02u", next() % 12 + 1,
                      next() % 28 + 1, next() % 24, next() % 60, next() % 60);
        row[1] = buffer;
        row[2] = name(next());
        row[3] = doors[next() % 5];
        std::snprintf(buffer, sizeof buffer, "[%010u] %s", next() % 500, doors[next() % 5]);
        row[4] = buffer;
        row[5] = std::to_string(next() % 100000);
        row[6] = next() % 2 ? "Belépés engedélyezve" : "Kilépés";
        std::snprintf(buffer, sizeof buffer, "%u", next() % 1000000000u);
        row[7] = buffer;
        row[8] = name(next());
        row[9] = std::to_string(next() % 60) + ":" + std::to_string(next() % 60);
        row[10] = next() % 3 ? "" : "Megjegyzés a bejegyzéshez";
        row[11] = "Szerver " + std::to_string(next() % 4);
    }
    return rows;
}

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The processor time of this thread: on a busy machine the wall-clock figure includes the time other
// programs had the processor, this one does not.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times one step: wall clock and processor time.
class StepTimer {
public:
    StepTimer() : m_cpuStart(ThreadCpuMilliseconds()) { m_wall.start(); }
    void Print(const char* what) const {
        std::printf("%s: %.1f ms (processor %.1f ms)\n", what, Milliseconds(m_wall),
                    ThreadCpuMilliseconds() - m_cpuStart);
    }

private:
    QElapsedTimer m_wall;
    double m_cpuStart;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::UseCNumericLocale();
    plat::LoadBundledFonts();
    const int rowCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QWidget window;
    window.resize(1300, 860);
    auto* list = new CMyListCtrl(&window);
    list->setGeometry(0, 0, 1280, 840);
    window.show();
    QApplication::processEvents();

    const auto rows = MakeRows(rowCount);

    const StepTimer fill;
    list->Reset(ListPopupSettings{});
    for (int column = 0; column < kColumns; ++column)
        list->InsertColumnWithId(column, {"Oszlop " + std::to_string(column), ColumnAlign::Left, -1}, 100,
                                 column);
    for (const auto& cells : rows) {
        const int row = list->InsertItem(list->GetItemCount(), cells[0]);
        for (int column = 1; column < kColumns; ++column)
            list->SetItemTextById(row, column, cells[static_cast<std::size_t>(column)]);
    }
    QApplication::processEvents(); // the view takes in the new rows
    std::printf("%d rows x %d columns\n", rowCount, kColumns);
    fill.Print("fill");

    const StepTimer textSort;
    list->OnColumnClick(2, Qt::NoModifier);
    textSort.Print("sort by a text column");

    const StepTimer numberSort;
    list->OnColumnClick(5, Qt::NoModifier);
    numberSort.Print("sort by a number column");
    QApplication::processEvents();

    QElapsedTimer timer;
    std::vector<double> paints;
    for (int pass = 0; pass < 11; ++pass) {
        list->verticalScrollBar()->setValue(pass * 1000 % std::max(1, list->verticalScrollBar()->maximum()));
        QApplication::processEvents();
        timer.restart();
        list->viewport()->repaint();
        paints.push_back(Milliseconds(timer));
    }
    std::sort(paints.begin(), paints.end());
    std::printf("paint one screen (%d rows visible): %.2f ms median, %.2f ms slowest\n",
                list->viewport()->height() / list->RowHeight(), paints[paints.size() / 2], paints.back());
    return 0;
}
