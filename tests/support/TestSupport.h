// Helpers shared by every test program: the temporary home each run gets,
// the fixtures folder and the real draws kept beside the checkout.
#pragma once
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// The temporary home of this test run (HOME, XDG_CONFIG_HOME and XDG_DATA_HOME
// point inside it).
QString CartellaHome();

// A fresh empty folder inside the temporary home, unique per call.
QString NuovaCartella();

// tests/data of the checkout.
QString CartellaFixture();

// Full path of a file of ../shared/data beside the checkout, or an empty text
// when that folder is missing (a user's machine).
QString FileDatiCondivisi(const QString& nome);

QByteArray LeggiFile(const QString& percorso);
bool ScriviFile(const QString& percorso, const QByteArray& dati);

}  // namespace testsupport

// Skips the current test, with its reason, when the shared real data is missing.
#define RICHIEDE_DATI_CONDIVISI(var, nome)                                          \
    const QString var = testsupport::FileDatiCondivisi(nome);                        \
    if (var.isEmpty())                                                               \
        GTEST_SKIP() << "../shared/data/" << (nome) << " is not here: real-data test skipped"
