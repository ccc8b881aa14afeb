// Loading drill-data files through the open command: the hole table, the grid, the drill list with
// its colours and ticks, the extents, the caption and the status bar; the failure paths; files of
// any content; the limits of the table.
#include "TestUtil.h"

#include <QFileInfo>

#include <climits>
#include <random>

namespace {
const QString kTitulek = QStringLiteral("Zobrazení dat pro vrtačku KR7400");

struct Vrtak {
    QString text;
    TColor barva;
    bool zaskrtnut;
    bool operator==(const Vrtak&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Vrtak& v) {
    return os << "{" << v.text.toStdString() << ", " << std::hex << v.barva << std::dec << ", " << v.zaskrtnut
              << "}";
}

struct Otvor {
    std::int32_t x, y;
    int vrtak;
    TColor barva, vyber;
    bool operator==(const Otvor&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Otvor& o) {
    return os << "{" << o.x << ", " << o.y << ", T" << o.vrtak << ", " << std::hex << o.barva << "/"
              << o.vyber << std::dec << "}";
}

class NactiDataTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;

    std::vector<Vrtak> Vrtaky() const {
        std::vector<Vrtak> out;
        for (int i = 0; i < f->SeznamVrtaku->Count(); ++i)
            out.push_back(
                {f->SeznamVrtaku->Text(i), f->SeznamVrtaku->Object(i), f->SeznamVrtaku->Checked(i)});
        return out;
    }
    std::vector<Otvor> Otvory() const {
        std::vector<Otvor> out;
        for (int i = 1; i <= PocetOtvoru; ++i) {
            const auto k = std::size_t(i);
            out.push_back({OtvorX[k], OtvorY[k], OtvorVrtak[k], OtvorBarva[k], OtvorBarvaVyberu[k]});
        }
        return out;
    }
    // Every loaded hole shown and unselected, row i of the grid showing hole i, one empty row when
    // there is none, and the drill count matching the list.
    void OverShodu() const {
        EXPECT_EQ(int(PocetVrtaku), f->SeznamVrtaku->Count());
        EXPECT_EQ(f->Souradnice->RowCount(), std::max(2, PocetOtvoru + 1));
        for (int i = 1; i <= PocetOtvoru; ++i) {
            const auto k = std::size_t(i);
            SCOPED_TRACE(i);
            ASSERT_EQ(f->Souradnice->Cell(0, i), QString::number(OtvorX[k]));
            ASSERT_EQ(f->Souradnice->Cell(1, i), QString::number(OtvorY[k]));
            ASSERT_EQ(f->Souradnice->Cell(2, i), QString::number(OtvorVrtak[k]));
            ASSERT_EQ(OtvorZobrazen[k], 1);
            ASSERT_EQ(OtvorVybran[k], 0);
        }
        if (PocetOtvoru == 0) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(f->Souradnice->Cell(c, 1), QString());
        }
    }
    QString Panel(int i) const { return f->StatusBar->PanelText(i); }
};
} // namespace

TEST_F(NactiDataTest, LoadsTableGridDrillListAndExtents) {
    const QString path = Soubor(QStringLiteral("deska.mer"), "M48\n"
                                                             ";comment, metric\n"
                                                             "T1\n"
                                                             "X1000Y2000\n"
                                                             "Y2500\n"
                                                             "T2\n"
                                                             "X-150 Y+300\n"
                                                             "X20Y20T12\n"
                                                             "X-4000Y-100T300\n"
                                                             "M30\n");
    Otevri(path);
    // T300 drills as T44, and the load says so.
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral(
                            "POZOR: Čísla nástrojů nad 255 vrtačka nezná: nástroj T300 uložen jako T44.")});
    EXPECT_EQ(Otvory(), (std::vector<Otvor>{{1000, -2000, 1, clBlack, clWhite},
                                            {1000, -2500, 1, clBlack, clWhite},
                                            {-150, -300, 2, clMaroon, clRed},
                                            {20, -20, 12, clGreen, clLime},
                                            {-4000, 100, 44, clOlive, clYellow}}));
    EXPECT_EQ(Vrtaky(), (std::vector<Vrtak>{{QStringLiteral("T 1"), clBlack, true},
                                            {QStringLiteral("T 2"), clMaroon, true},
                                            {QStringLiteral("T 12"), clGreen, true},
                                            {QStringLiteral("T 44"), clOlive, true}}));
    OverShodu();
    EXPECT_EQ(f->Souradnice->Cell(1, 2), QStringLiteral("-2500"));
    // Extents of the holes and the origin, with 3000 on each side.
    EXPECT_EQ(MinX, -4000 - 3000);
    EXPECT_EQ(MaxX, 1000 + 3000);
    EXPECT_EQ(MinY, -2500 - 3000);
    EXPECT_EQ(MaxY, 100 + 3000);
    EXPECT_EQ(JmenoSouboru, path);
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : 5"));
    EXPECT_EQ(f->OpenDialog.FileName, path);
}

TEST_F(NactiDataTest, ColourPairsDealtInTurnPerChangeOfTool) {
    // Tools 1, 2, 1 give three entries; the eighth entry gets pair 1 again.
    OtevriText("T1\nX10Y10\nT2\nX20Y20\nT1\nX30Y30\nT4\nX1\nT5\nX1\nT6\nX1\nT7\nX1\nT8\nX1\nX2\n");
    const std::vector<TColor> normalni = {clBlack, clMaroon, clGreen, clOlive,
                                          clNavy,  clPurple, clTeal,  clBlack};
    const std::vector<QString> texty = {"T 1", "T 2", "T 1", "T 4", "T 5", "T 6", "T 7", "T 8"};
    std::vector<Vrtak> cekane;
    for (std::size_t i = 0; i < texty.size(); ++i)
        cekane.push_back({texty[i], normalni[i], true});
    EXPECT_EQ(Vrtaky(), cekane);
    EXPECT_EQ(PocetVrtaku, 8);
    // A lookup by text finds the first entry.
    EXPECT_EQ(f->SeznamVrtaku->IndexOf(QStringLiteral("T 1")), 0);
    const TColor vyber[] = {clWhite, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    for (int i = 1; i <= PocetOtvoru; ++i) {
        SCOPED_TRACE(i);
        const std::size_t entry = std::size_t(std::min(i, 8) - 1);
        EXPECT_EQ(OtvorBarva[std::size_t(i)], normalni[entry]);
        EXPECT_EQ(OtvorBarvaVyberu[std::size_t(i)], vyber[entry]);
    }
    EXPECT_EQ(PocetOtvoru, 9);
    OverShodu();
}

TEST_F(NactiDataTest, HolesBeforeTheFirstToolStayBlackWithoutEntry) {
    OtevriText("X100\nY200\nT0\nX5\nT3\nX6\n");
    EXPECT_EQ(Otvory(), (std::vector<Otvor>{{100, 0, 0, clBlack, clBlack},
                                            {100, -200, 0, clBlack, clBlack},
                                            {5, -200, 0, clBlack, clBlack},
                                            {6, -200, 3, clBlack, clWhite}}));
    EXPECT_EQ(Vrtaky(), (std::vector<Vrtak>{{QStringLiteral("T 3"), clBlack, true}}));
    OverShodu();
}

TEST_F(NactiDataTest, ExtentsIncludeTheOriginAndTheMargin) {
    const struct {
        const char* text;
        std::int32_t minX, maxX, minY, maxY;
    } pripady[] = {
        {"X1000Y2000\n", -3000, 4000, -5000, 3000},
        {"", -3000, 3000, -3000, 3000},
        {"X-5Y-5\nX5Y5\n", -3005, 3005, -3005, 3005},
        // Near the ends of the 32-bit range the margin saturates instead of wrapping.
        {"X2147483647Y-2147483647\nX-2147483648Y2147483647\n", INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        OtevriText(p.text);
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(MinX, p.minX);
        EXPECT_EQ(MaxX, p.maxX);
        EXPECT_EQ(MinY, p.minY);
        EXPECT_EQ(MaxY, p.maxY);
        OverShodu();
        DialogSeam::Reset();
    }
}

TEST_F(NactiDataTest, EmptyFileAfterAnotherOne) {
    OtevriText("T1\nX1Y1\nX2Y2\n", QStringLiteral("prvni.mer"));
    const QString path = Soubor(QStringLiteral("prazdny.mer"), "");
    Otevri(path);
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(PocetVrtaku, 0);
    EXPECT_EQ(f->SeznamVrtaku->Count(), 0);
    // The grid keeps its heading and one empty row, not the previous file's first hole.
    OverShodu();
    EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : 0"));
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
}

TEST_F(NactiDataTest, ConversionErrorKeepsWhatWasReadAndSkipsTheEnd) {
    const QString dobry = Soubor(QStringLiteral("dobry.mer"), "T7\nX1Y1\n");
    Otevri(dobry);
    const QString path =
        Soubor(QStringLiteral("spatny.mer"), "T1\nX1000Y2000\nT2\nX-500Y100\nX1.5Y2\nX3Y3\n");
    Soubor(QStringLiteral("spatny.DRI"), "T01 0.80 mm\n");
    DialogSeam::Reset();
    Otevri(path);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: '1.5' is not a valid integer value")});
    // The holes before the bad line stay, with their drill entries and grid rows.
    EXPECT_EQ(Otvory(),
              (std::vector<Otvor>{{1000, -2000, 1, clBlack, clWhite}, {-500, -100, 2, clMaroon, clRed}}));
    EXPECT_EQ(Vrtaky(), (std::vector<Vrtak>{{QStringLiteral("T 1"), clBlack, true},
                                            {QStringLiteral("T 2"), clMaroon, true}}));
    OverShodu();
    // The extents as far as computed, without the margin.
    EXPECT_EQ(MinX, -500);
    EXPECT_EQ(MaxX, 1000);
    EXPECT_EQ(MinY, -2000);
    EXPECT_EQ(MaxY, 0);
    // Name, caption and status panel 0 are those of the previous file; the companion is not read.
    EXPECT_EQ(JmenoSouboru, dobry);
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + dobry);
    EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : 1"));
    EXPECT_EQ(f->OpenDialog1.FileName, QString());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The file is closed: it can be removed and written again at once.
    EXPECT_TRUE(QFile::remove(path));
}

TEST_F(NactiDataTest, MissingFileLeavesTheModelReset) {
    OtevriText("T1\nX1Y1\nX2Y2\n");
    const QString caption = f->Caption();
    const QString path = m_dir.filePath(QStringLiteral("neni.mer"));
    Otevri(path);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: File not found")});
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_EQ(PocetVrtaku, 0);
    EXPECT_EQ(f->SeznamVrtaku->Count(), 0);
    OverShodu();
    EXPECT_EQ(MinX, 0);
    EXPECT_EQ(MaxY, 0);
    EXPECT_EQ(f->Caption(), caption);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // A folder in place of the file.
    DialogSeam::Reset();
    Otevri(m_dir.path());
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Chyba: File access denied")});
}

TEST_F(NactiDataTest, LineEndsAndLongLines) {
    const std::string dlouha = std::string(70000, ' ');
    const struct {
        const char* nazev;
        std::string text;
        std::vector<Otvor> otvory;
    } pripady[] = {
        {"CR LF", "T1\r\nX1Y2\r\nX3Y4\r\n", {{1, -2, 1, clBlack, clWhite}, {3, -4, 1, clBlack, clWhite}}},
        {"lone CR", "T1\rX1Y2\rX3Y4", {{1, -2, 1, clBlack, clWhite}, {3, -4, 1, clBlack, clWhite}}},
        {"300 characters", "X100" + std::string(292, ' ') + "Y200\n", {{100, -200, 0, clBlack, clBlack}}},
        {"longer than the reader's chunk",
         "T2\nX5" + dlouha + "Y7" + dlouha + "\nX6\n",
         {{5, -7, 2, clBlack, clWhite}, {6, -7, 2, clBlack, clWhite}}},
        {"NUL bytes", std::string("T1\0\nX1\0Y2\n\0\0\0\n", 15), {{1, -2, 1, clBlack, clWhite}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        OtevriText(p.text);
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(Otvory(), p.otvory);
        OverShodu();
        DialogSeam::Reset();
    }
}

TEST_F(NactiDataTest, AnyBytesGiveHolesOrTheConversionError) {
    // Random files drawn mostly from the bytes that matter, with NULs, line ends and high bytes.
    const std::string abeceda =
        std::string("XYTXYT0123456789+-,./ \r\n\r\nM;x\xff\x80", 32) + std::string(1, '\0');
    int sChybou = 0, sOtvory = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 gen(seed);
        std::string text(std::size_t(gen() % 3000), '\0');
        for (char& c : text)
            c = abeceda[gen() % abeceda.size()];
        OtevriText(text);
        const std::vector<QString> zpravy = Zpravy();
        ASSERT_LE(zpravy.size(), 1u);
        sChybou += !zpravy.empty();
        sOtvory += PocetOtvoru > 0;
        if (!zpravy.empty()) {
            EXPECT_TRUE(zpravy[0].startsWith(QStringLiteral("Chyba: '"))) << zpravy[0].toStdString();
            EXPECT_TRUE(zpravy[0].endsWith(QStringLiteral("' is not a valid integer value")))
                << zpravy[0].toStdString();
        } else {
            EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
        }
        OverShodu();
        EXPECT_LE(PocetOtvoru, KapacitaOtvoru);
        DialogSeam::Reset();
    }
    // The files exercise both outcomes.
    EXPECT_GT(sChybou, 0);
    EXPECT_GT(sOtvory, 0);
    // Plain binary noise over all 256 byte values.
    std::mt19937 gen(7400);
    std::string sum(200000, '\0');
    for (char& c : sum)
        c = char(gen() & 0xff);
    OtevriText(sum);
    EXPECT_LE(Zpravy().size(), 1u);
    OverShodu();
}

namespace {
// Sentinels in entry 0 of every column: the entry is never used, so a write past the last entry
// of a column (which lands in the next column's entry 0) shows up there.
struct Strazci {
    Strazci() {
        OtvorX[0] = OtvorY[0] = 0x5a5a5a5a;
        OtvorVrtak[0] = OtvorZobrazen[0] = OtvorVybran[0] = 0xa5;
        OtvorBarva[0] = OtvorBarvaVyberu[0] = 0x00c0ffee;
    }
    void Over() const {
        EXPECT_EQ(OtvorX[0], 0x5a5a5a5a);
        EXPECT_EQ(OtvorY[0], 0x5a5a5a5a);
        EXPECT_EQ(OtvorVrtak[0], 0xa5);
        EXPECT_EQ(OtvorZobrazen[0], 0xa5);
        EXPECT_EQ(OtvorVybran[0], 0xa5);
        EXPECT_EQ(OtvorBarva[0], 0x00c0ffeeu);
        EXPECT_EQ(OtvorBarvaVyberu[0], 0x00c0ffeeu);
    }
};

std::string RadkyOtvoru(int od, int pocet) {
    std::string s;
    for (int i = od; i < od + pocet; ++i)
        s += "X" + std::to_string(i) + "Y" + std::to_string(i % 977) + "\n";
    return s;
}
} // namespace

TEST_F(NactiDataTest, MoreThan30000HolesKeepsWhatFits) {
    Strazci strazci;
    // The file goes on after the hole that does not fit, with a line that would fail: it is not read.
    const QString path = Soubor(QStringLiteral("velka.mer"), "T1\n" + RadkyOtvoru(1, 30001) + "X1.5\n");
    Otevri(path);
    EXPECT_EQ(Zpravy(),
              std::vector<QString>{QStringLiteral(
                  "POZOR: Soubor obsahuje více než 30000 otvorů. Načteno je prvních 30000 otvorů.")});
    EXPECT_EQ(PocetOtvoru, 30000);
    EXPECT_EQ(OtvorX[30000], 30000);
    EXPECT_EQ(OtvorY[30000], -(30000 % 977));
    OverShodu();
    strazci.Over();
    // Finished like a complete read of what was kept.
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : 30000"));
    EXPECT_EQ(MinX, -3000);
    EXPECT_EQ(MaxX, 30000 + 3000);
    EXPECT_EQ(MinY, -976 - 3000);
    EXPECT_EQ(MaxY, 3000);

    // Exactly 30000 holes fit without a word.
    DialogSeam::Reset();
    OtevriText("T1\n" + RadkyOtvoru(1, 30000) + "M30\n");
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetOtvoru, 30000);
    strazci.Over();
}

TEST_F(NactiDataTest, More255ToolChangesKeepsWhatFits) {
    Strazci strazci;
    // Tools 1..255 and then tool 1 again: the 256th change of tool.
    std::string text;
    for (int t = 1; t <= 256; ++t)
        text += "T" + std::to_string((t - 1) % 255 + 1) + "\nX" + std::to_string(t) + "Y1\n";
    const QString path = Soubor(QStringLiteral("vrtaky.mer"), text);
    Otevri(path);
    EXPECT_EQ(
        Zpravy(),
        std::vector<QString>{QStringLiteral(
            "POZOR: Soubor mění vrták více než 255krát. Načteny jsou otvory před 256. změnou vrtáku.")});
    EXPECT_EQ(PocetVrtaku, 255);
    EXPECT_EQ(PocetOtvoru, 255);
    EXPECT_EQ(f->SeznamVrtaku->Text(254), QStringLiteral("T 255"));
    OverShodu();
    strazci.Over();
    EXPECT_EQ(f->Caption(), kTitulek + QStringLiteral(" - ") + path);
    EXPECT_EQ(Panel(0), QStringLiteral("Počet otvorů : 255"));
    EXPECT_EQ(MaxX, 255 + 3000);

    // 255 changes fit.
    DialogSeam::Reset();
    text.clear();
    for (int t = 1; t <= 255; ++t)
        text += "T" + std::to_string(t) + "\nX" + std::to_string(t) + "Y1\nX0\n";
    OtevriText(text);
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(PocetVrtaku, 255);
    EXPECT_EQ(PocetOtvoru, 510);
}
