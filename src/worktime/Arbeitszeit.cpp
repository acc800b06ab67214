#include "Arbeitszeit.h"

namespace Arbeitszeit {

namespace {
HeuteFunktion &heuteFunktion()
{
    static HeuteFunktion f;
    return f;
}
} // namespace

void SetHeute(HeuteFunktion heute)
{
    heuteFunktion() = std::move(heute);
}

QDate Heute()
{
    const HeuteFunktion &f = heuteFunktion();
    return f ? f() : QDate::currentDate();
}

} // namespace Arbeitszeit
