// Precompiled once for every target (cmake/QuandroBuild.cmake): the Qt headers
// nearly every source file includes. Only headers whose content does not depend on
// which Qt modules a target links belong here, and no project headers.
#if __has_include(<QtCore/QString>)
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#endif
