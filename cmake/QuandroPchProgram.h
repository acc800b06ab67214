// Precompiled once for every program (tests, tools, benches; cmake/QuandroBuild.cmake).
// The tests include <QtTest>, which pulls in the whole of QtCore, and mostly drive
// windows; <QtTest> itself cannot be precompiled here because its content depends
// on which Qt modules a program links.
#if __has_include(<QtCore/QtCore>)
#include <QtCore/QtCore>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>
#endif
