#pragma once
// Test helper (header only): the program's real message boxes, each closed as a user
// closes it, with Enter on the box. Unlike the recording handler (Meldungsboxen.h),
// the box really opens and closes, so the focus afterwards is where a user finds
// it: a closing box gives it back to the widget that had it. Offscreen, where no
// window manager activates the window behind a closed box, the helper does. Every
// text is appended
// to `texte`; `beimZeigen`, when given, runs while the box stands on the screen,
// to record what the window behind it shows at that moment. A box shown while a
// write transaction is open fails the test. The destructor puts the handler back
// that was installed before.
//
//   EchteMeldungsboxen boxen([&] { sollBeimZeigen = grid->item(z, 2)->text(); });
//   QTest::keyClick(f.cmdSave, Qt::Key_Return);
//   QCOMPARE(boxen.texte, QStringList{...});
//   QCOMPARE(QApplication::focusWidget(), f.txtBezeichnung);

#include "Schreibsperre.h"
#include "modMeldungen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

class EchteMeldungsboxen {
public:
    explicit EchteMeldungsboxen(std::function<void()> beimZeigen = {}) : m_beimZeigen(std::move(beimZeigen))
    {
        m_alt = modMeldungen::SetMsgBoxHandler({});
        m_takt.setInterval(10);
        QObject::connect(&m_takt, &QTimer::timeout, [this] { schliesse(); });
        m_takt.start();
    }
    ~EchteMeldungsboxen() { modMeldungen::SetMsgBoxHandler(m_alt); }
    EchteMeldungsboxen(const EchteMeldungsboxen &) = delete;
    EchteMeldungsboxen &operator=(const EchteMeldungsboxen &) = delete;

    QStringList texte;

private:
    void schliesse()
    {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        MeldungOhneSperre(box->text());
        texte << box->text();
        if (m_beimZeigen)
            m_beimZeigen();
        QPointer<QWidget> dahinter = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        // Enter reaches the box's own focused button, as a user's key would.
        QWidget *ziel = box->focusWidget() ? box->focusWidget() : box.data();
        QTest::keyClick(ziel, Qt::Key_Return);
        if (box && box->isVisible())
            box->done(QMessageBox::Ok);   // a box without a default button
        // A window manager activates the window behind a closed box, which then
        // focuses the widget it last had focused; offscreen nobody does.
        if (dahinter && QGuiApplication::platformName() == QLatin1String("offscreen"))
            dahinter->activateWindow();
    }

    std::function<void()> m_beimZeigen;
    modMeldungen::MsgBoxHandler m_alt;
    QTimer m_takt;
};
