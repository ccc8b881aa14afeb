// The command-line program's work, apart from its main routine, so that tests and benchmarks can
// run it in the same process: the subcommands over the core's readers, writers and algorithms.
#pragma once

#include <QStringList>

#include <cstdio>

// Exit statuses: everything done; the check found pairs; an error (message on the error stream).
constexpr int kHotovo = 0, kNalezenyPrekryvy = 1, kChyba = 2;

// Runs the program with these arguments (without the program's name): results on `out`, messages
// and progress on `err`; progress only when `prubeh` (the error stream is a terminal).
int DirkomatCli(const QStringList& argumenty, std::FILE* out, std::FILE* err, bool prubeh);
