// The command line of dirkomat-cli: subcommands, each with its table of options, read in the usual
// GNU style ("--gap 0.3", "--gap=0.3", "-o out.mer", "-oout.mer", "--" ends the options). A new
// option or subcommand is one more row in a table; the help texts come from the same rows.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

struct TVolba {
    QString Dlouha;  // "gap" for --gap
    QChar Kratka;    // 'o' for -o, or null
    QString Hodnota; // the value's name in the help ("MM"); empty for a switch
    QString Popis;   // one line of help, in Czech
};

struct TPopisPrikazu {
    QString Jmeno;       // "order"
    QString Pouziti;     // what follows the name in the help: "VSTUP -o VÝSTUP [--sort] ..."
    QString Popis;       // a few lines of help, in Czech
    QStringList Pozicni; // names of the positional arguments, all required ("VSTUP")
    std::vector<TVolba> Volby;
};

// What a command line gave: the positional arguments and the options (a switch maps to an empty
// value; an option given twice keeps the last value in Volby, and every value in order in
// Opakovane, for options that may be repeated such as "--ref").
struct TArgumenty {
    QStringList Pozicni;
    QMap<QString, QString> Volby;
    QMap<QString, QStringList> Opakovane;
    bool Ma(const QString& volba) const { return Volby.contains(volba); }
    QString Hodnota(const QString& volba) const { return Volby.value(volba); }
    QStringList Hodnoty(const QString& volba) const { return Opakovane.value(volba); }
};

// Reads the arguments after the subcommand's name. "--help" / "-h" is always known and makes
// `napoveda` true (nothing else is checked then). Empty on success; otherwise the Czech text of
// what is wrong.
QString RozeberArgumenty(const TPopisPrikazu& prikaz, const QStringList& argumenty, TArgumenty& vysledek,
                         bool& napoveda);

// The help of one subcommand: its use, description and options.
QString NapovedaPrikazu(const QString& program, const TPopisPrikazu& prikaz);
