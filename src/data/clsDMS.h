#pragma once
// The dealer-system hook interface. The main window, the terminal, the daily
// journal and the action editor call it at fixed moments with a command array:
// element 0 is the command name, elements 1..n its arguments. An argument the
// sender passes "by reference" is read back from the array after the call, so a
// receiver may change it there.
//
// The program holds at most one implementation for its whole run in ObjDMS
// (Objects.h); when none is configured ObjDMS is nullptr and every sender skips
// its hooks.

#include <QString>
#include <QVariant>
#include <QVariantList>

class clsDMS {
public:
    virtual ~clsDMS() = default;

    // The dealer system's name; empty for the interface itself.
    virtual QString Bezeichnung() const { return QString(); }

    // Runs one command. Parameter[0] is the command name; the receiver may write
    // into the further elements. The answer is empty (an invalid QVariant) unless
    // the receiver sets one; the save hooks answer a Boolean.
    virtual QVariant CommandProc(QVariantList &Parameter) { Q_UNUSED(Parameter); return QVariant(); }

    // How senders read an answer. Veto test: the sender goes on only when the answer
    // is True; an empty answer counts as False and stops. Logout test: the answer
    // converted to a Boolean, empty giving False. Both read the answer the same way.
    static bool AnswerIsTrue(const QVariant &answer)
    {
        if (!answer.isValid() || answer.isNull())
            return false;
        return answer.toBool();
    }
};
