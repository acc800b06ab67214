// The save of a clocking.

#include "clsDurchgang.h"

#include "Auftragsdaten.h"
#include "Objects.h"
#include "clsDMS.h"
#include "clsData.h"
#include "modAllgemein.h"

#include <optional>

using namespace Buchungen;

namespace {
clsData &db() { return *ObjData; }

bool istAuftragsaktion(const QString &name)
{
    return name == QLatin1String("Auftragsarbeit") || name == QLatin1String("Auftrag komplett");
}
} // namespace

bool clsDurchgang::speichernNachModus(int &LfdNr, bool &saved)
{
    saved = false;
    switch (SaveMode) {
    case 1:
        saved = doSaveSchichtBeginn(LfdNr);
        return true;
    case 3:
        saved = doSaveTaetigkeitEnde(LfdNr);
        return true;
    case 4:
        saved = true;
        if (IsTaetigkeitOffen())
            saved = doSaveTaetigkeitEnde(LfdNr);
        if (saved)
            saved = doSaveSchichtEnde(LfdNr);
        return true;
    case 2: {
        if (istAuftragsaktion(NeueTaetigkeit)) {
            // Read by order number only (its index), the rest compared here.
            Recordset rs;
            if (!db().GetQueryRecordset(QStringLiteral("select Status, Taetigkeit from QD_Arbeiten where Zusatz1=?"),
                                        {Zusatz1}, rs))
                return false;
            bool komplett = false;
            for (rs.moveFirst(); !rs.eof() && !komplett; rs.moveNext())
                komplett = !rs.isNull(QStringLiteral("Status")) && rs.value(QStringLiteral("Status")).toInt() == 0
                    && rs.value(QStringLiteral("Taetigkeit")).toString() == QLatin1String("Auftrag komplett");
            if (komplett) {
                Warnung(QStringLiteral("Der Auftrag, den Sie stempeln wollen, wurde bereits als 'Auftrag komplett' "
                                       "gestempelt. Eine weitere Stempelung ist zu diesem Auftrag nicht möglich."));
                return false;
            }
        }
        saved = true;
        if (IsSchichtBeginnExists()) {
            if (IsTaetigkeitOffen())
                saved = doSaveTaetigkeitEnde(LfdNr);
        } else {
            saved = doSaveSchichtBeginn(LfdNr);
        }
        if (!saved)
            return true;
        saved = doSaveTaetigkeit(LfdNr);
        // A booking that was never written ends the save here.
        if (!saved)
            return true;
        if (NeueTaetigkeit == QLatin1String("Auftrag komplett"))
            saved = doSaveTaetigkeitEnde(LfdNr);
        return true;
    }
    case 9:
        saved = doAuftragKomplettStornieren(Zusatz1);
        return true;
    default:
        return true;
    }
}

bool clsDurchgang::doSave()
{
    m_letzteLfdNr = 0;
    const QString name = NeueTaetigkeit;

    // Input the save cannot do without.
    if ((SaveMode == 2 && istAuftragsaktion(name)) || SaveMode == 9) {
        if (Zusatz1.trimmed().isEmpty()) {
            Warnung(QStringLiteral("Bitte geben Sie eine Auftragsnummer ein."));
            return false;
        }
    }
    if (SaveMode != 9) {
        const TaetigkeitInfo *t = GewaehlteTaetigkeit();
        if (t && !t->Zusatz2.isEmpty() && t->Zusatz2Pflichtfeld != 0 && Zusatz2.trimmed().isEmpty()) {
            Warnung(QStringLiteral("Bitte füllen Sie das Feld \"%1\" aus.").arg(t->Zusatz2));
            return false;
        }
    }

    const int ma = modAllgemein::AktuellerBenutzerID;
    const QDate heute = Heute();
    db().Connect();
    const auto ende = [](bool r) {
        db().Disconnect();
        return r;
    };

    // Without a dealer system no hook sits between the writes: the before values,
    // the bookings and the account move run in one write transaction.
    std::optional<clsData::Transaction> tx;
    if (!ObjDMS) {
        tx.emplace(db());
        if (!tx->ok())
            return ende(false);
    }

    FlexzeitWerte vorher;
    if (!modAllgemein::GetFlexzeitTag(ma, heute, vorher))
        return ende(false);

    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_BeforeSave"), name, Zusatz1, Zusatz2};
        if (!clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p)))
            return ende(false);
    }

    int lfdNr = 0;
    bool saved = false;
    speichernNachModus(lfdNr, saved);
    m_letzteLfdNr = lfdNr;
    if (!saved)
        return ende(false);

    const bool auftrag = SaveMode == 2 && istAuftragsaktion(name);
    const QString auftragsnr = Zusatz1;
    if (ObjDMS) {
        if (auftrag)
            modAllgemein::UpdateAuftragsInfo(name, auftragsnr);
        if (SaveMode == 2) {
            QVariantList p{QStringLiteral("Durchgang_TaetigkeitBegin_AfterSave"), name, Zusatz1, Zusatz2};
            if (!clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p)))
                return ende(true);
        }
    }

    if (SaveMode != 9) {
        FlexzeitWerte nachher;
        if (modAllgemein::GetFlexzeitTag(ma, heute, nachher))
            Buchungen::BucheFlexzeit(ma, heute, vorher, nachher, 0, ma, SaveMode != 1);
    }
    if (tx && !tx->commit()) {
        tx.reset();
        m_letzteLfdNr = 0;
        return ende(false);
    }
    tx.reset();
    // Order data is refreshed after the commit: its look-ups of the scheduling
    // application's tables may fail silently and must not undo the clocking.
    if (!ObjDMS && auftrag)
        modAllgemein::UpdateAuftragsInfo(name, auftragsnr);

    bool abmelden = true;
    if (ObjDMS) {
        QVariantList p{QStringLiteral("Durchgang_AfterSave"), SelectedDisplayNumber, SaveMode, lfdNr};
        abmelden = clsDMS::AnswerIsTrue(ObjDMS->CommandProc(p));
    }
    if (abmelden)
        doLogout();
    return ende(true);
}
