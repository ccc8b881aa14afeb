// What every test program shares: the windows made once as the program makes them, a fixture
// that brings the model and the windows back to the start state, and small helpers.
#pragma once

#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Model and windows back to their start-up state; dialogs scripted, the blink timer stopped (tests
// call its handler themselves), the log of shown dialogs emptied.
void ObnovStartovniStav();

class DirkomatTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Writes a file into this test's own temporary folder and returns its path.
    QString Soubor(const QString& name, const std::string& bytes);
    // Opens a drill-data file as the open command does, the dialog answering with the path.
    void Otevri(const QString& path);
    // Writes the text as a .mer file and opens it.
    void OtevriText(const std::string& text, const QString& name = QStringLiteral("deska.mer"));
    // The messages shown since the test began, as "caption: text" lines.
    std::vector<QString> Zpravy() const;

    QTemporaryDir m_dir;
};

// Everything undo promises to bring back (the table, counts, extents, modified mark, the first three
// status panels, drill list, coordinate grid and diameters dialog), as one comparable value.
struct TCelyStav {
    std::int32_t pocet = 0;
    int vrtaku = 0;
    std::vector<std::int64_t> tabulka; // the seven columns of the holes 1..N
    std::vector<std::int32_t> rozsah;
    int zmenena = 0;
    std::vector<QString> panely, vrtaky, mrizka, prumery;
    bool operator==(const TCelyStav&) const = default;
};
TCelyStav StavDat();
void PrintTo(const TCelyStav& s, std::ostream* os);

// Failed comparisons of texts print them readably.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline QString TestData(const QString& name) {
    return QStringLiteral(DIRKOMAT_TEST_DATA "/") + name;
}
inline QString Example(const QString& name) {
    return QStringLiteral(DIRKOMAT_EXAMPLES "/") + name;
}
