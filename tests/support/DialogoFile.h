// Window tests: answers the next file dialog of the code under test.
#pragma once
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

// Once the next modal dialog runs, it must be a file dialog: nome is chosen
// in it and accepted; scelto (when given) tells that it happened.
inline void ScegliNelProssimoDialogo(const QString& nome, bool* scelto = nullptr) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTimer::singleShot(0, [nome, scelto] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (scelto) *scelto = true;
        d->selectFile(nome);
        QMetaObject::invokeMethod(d, "accept");
    });
}
