// Saves over an existing file where the save cannot succeed: on a real file
// system filled to the last byte (a small tmpfs mounted over the file's
// folder), on the same file system read-only, and with a folder in the file's
// place. Each save must report failure, leave the old file byte-identical and
// leave no temporary beside it. Mounting needs root (as in CI); without it the
// test is skipped with the reason.
//   TEST(Scrittori, DiscoPieno) {
//       RICHIEDE_MONTAGGIO();
//       testsupport::VerificaSalvataggioImpossibile(nome, [&] { return x.Salva(nome); });
//   }
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// Empty when this process may mount a tmpfs, else why not.
QString MontaggioImpossibile();

// The three cases above, one after the other, for the save of `file` (an
// absolute path; its folder is created and the tmpfs mounted over it for the
// check, then taken away again). Files named in `altri` are other files the
// same save writes beside it, which the folder may also hold.
void VerificaSalvataggioImpossibile(const QString& file, const std::function<bool()>& salva,
                                    const QStringList& altri = {});

}  // namespace testsupport

#define RICHIEDE_MONTAGGIO()                                                              \
    do {                                                                                  \
        const QString motivo_ = testsupport::MontaggioImpossibile();                      \
        if (!motivo_.isEmpty())                                                           \
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << motivo_.toStdString()   \
                         << "): the full-disk test needs root, as in CI";                 \
    } while (0)
