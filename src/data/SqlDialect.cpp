// The program writes its SQL in the Access dialect. Here it becomes what the
// configured database understands: the fixed rewriting for SQL Server, and for the
// file database (SQLite) a small token-based translator that leaves quoted text alone.

#include "clsData.h"

#include <QRegularExpression>
#include <QSet>

// ---------------------------------------------------------------- literals

QString clsData::GetSQLDatum(const QDate &Datum) const
{
    // When m_art is 1 the date is written as a #-delimited, year-first literal: 5 March 2024 gives
    // #2024/03/05#. Any other value of m_art gets quoted day-first text such as '05/03/2024'. In a
    // Qt date format the "/" is copied literally.
    if (m_art == 1)
        return QStringLiteral("#") + Datum.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("#");
    return QStringLiteral("'") + Datum.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("'");
}

// This makes the same choice as GetSQLDatum, with a 24-hour time added: m_art 1 gives #2024/03/05
// 14:07:09#, any other value gives '05/03/2024 14:07:09'. Seconds are always written, so each form
// has one fixed length.
QString clsData::GetSQLDatumZeit(const QDateTime &Datum) const
{
    if (m_art == 1)
        return QStringLiteral("#") + Datum.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("#");
    return QStringLiteral("'") + Datum.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("'");
}

// Only m_art 2 leaves the expression as it is. Otherwise it is wrapped as round(expr, 4), so
// "Preis*Menge" becomes "round(Preis*Menge, 4)" and the result keeps at most four decimals.
QString clsData::GetSQLBetrag(const QString &Ausdruck) const
{
    if (m_art == 2)
        return Ausdruck;
    return QStringLiteral("round(") + Ausdruck + QStringLiteral(", 4)");
}

// There are two paths. m_art 2 removes every "collate Deutsch" together with the blanks before it,
// then hands the rest to ParseSQLServer. Any other value drops " dbo." and runs the token
// translator. Both ParseSQLServer and the translator's tokenizer throw DialectError on an
// impossible date literal, so callers of Parse receive that exception.
QString clsData::Parse(const QString &SQLString) const
{
    if (m_art == 2) {
        // "collate Deutsch" asks for the German order, which the file database knows
        // under that name; SQL Server's German collation of the column gives it.
        static const QRegularExpression deutsch(QStringLiteral("\\s+collate\\s+Deutsch\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        return ParseSQLServer(QString(SQLString).remove(deutsch));
    }
    QString s = SQLString;
    // Only " dbo." with a blank in front is removed here. Forms such as "(dbo.T" are handled later
    // by dropDbo, which removes the word and the dot wherever they appear as tokens.
    s.replace(QLatin1String(" dbo."), QLatin1String(" "));
    return SqlForms::translateToSqlite(s);
}

// ---------------------------------------------------------------- SQL Server

namespace {

// Only the space character is trimmed, unlike QString::trimmed, so tabs and line breaks at either
// end survive. A text made only of blanks gives an empty string.
QString trimBlanks(const QString &s)
{
    int a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

// A whole number, blanks around allowed (what the old numeric test accepted here).
bool isNumberText(const QString &s, int *value)
{
    // White space around the number is ignored and toInt decides the rest. So " 05" reads as 5 and
    // a sign is accepted, while "5 10:00" or an empty text fails. *value is written only on
    // success, and value may be null when only the test is wanted.
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

} // namespace

QString clsData::ParseSQLServer(const QString &pSQLString)
{
    // The statement kind is read case-insensitively from the first five or six characters after
    // trimming the blanks. Anything that does not start with SELECT, DELETE, INSERT, CREATE, ALTER
    // or UPDATE comes back trimmed but otherwise untouched, date literals included.
    QString s = trimBlanks(pSQLString);
    const QString head6 = s.left(6).toUpper();
    const QString head5 = s.left(5).toUpper();
    QString kind;
    if (head6 == QLatin1String("SELECT") || head6 == QLatin1String("DELETE")
        || head6 == QLatin1String("INSERT") || head6 == QLatin1String("CREATE"))
        kind = head6;
    else if (head5 == QLatin1String("ALTER"))
        kind = head5;
    else if (head6 == QLatin1String("UPDATE"))
        kind = head6;
    else
        return s;

    if (kind == QLatin1String("DELETE")) {
        // Only the first "*" in the whole text is examined. For "DELETE * FROM T" the star is at
        // 7, part is " * " trimmed to "*", and rest is "FROM T", giving "DELETE FROM T". For
        // "DELETE a.* FROM T a", part is "a.*"; its last two characters are cut, giving "DELETE a
        // FROM T a".
        const int star = s.indexOf(QLatin1Char('*'));
        if (star >= 0) {
            // from the seventh character up to and including the one after the "*"
            const QString part = s.mid(6, star - 6 + 2).trimmed();
            const QString rest = s.mid(star + 2);
            if (part == QLatin1String("*"))
                s = QStringLiteral("DELETE ") + rest;
            else
                s = QStringLiteral("DELETE ") + part.left(part.size() - 2) + QStringLiteral(" ") + rest;
        }
    } else if (kind == QLatin1String("CREATE")) {
        // Types are swapped by case-sensitive text search. A Memo or single type directly followed
        // by a comma or a closing parenthesis becomes image or real. One followed by a blank, a
        // length or anything else stays as written.
        s.replace(QLatin1String(" Memo,"), QLatin1String(" image,"));
        s.replace(QLatin1String(" Memo)"), QLatin1String(" image)"));
        s.replace(QLatin1String(" single,"), QLatin1String(" real,"));
        s.replace(QLatin1String(" single)"), QLatin1String(" real)"));
    } else if (kind == QLatin1String("ALTER")) {
        s.replace(QLatin1String(" Memo,"), QLatin1String(" image,"));
        s.replace(QLatin1String(" Memo)"), QLatin1String(" image)"));
        // "add column" becomes "add" wherever it appears in the statement, matched
        // case-sensitively.
        s.replace(QLatin1String("add column"), QLatin1String("add"));
    }

    // Date literals #y/m/d[ time]# become 'dd.mm.yyyy[ time]'.
    int pos = 0;
    // Pairs of "#" are scanned from left to right. A pair whose inside splits into three "/" parts
    // of whole numbers becomes quoted day.month.year text. Any other pair is skipped whole, and
    // the search resumes after its closing "#", so that "#" never opens the next pair.
    while (true) {
        const int p = s.indexOf(QLatin1Char('#'), pos);
        if (p < 0)
            break;
        const int q = s.indexOf(QLatin1Char('#'), p + 1);
        if (q < 0)
            break;
        const QString literal = s.mid(p, q - p + 1);
        const QStringList parts = literal.mid(1, literal.size() - 2).split(QLatin1Char('/'));
        int next = q + 1;
        if (parts.size() == 3) {
            QString dayPart = parts.at(2);
            QString timePart;
            bool hasTime = false;
            // A third part such as "5 10:00:00" is not a number, so it is split at its first blank
            // into day "5" and time "10:00:00". The time is copied unchecked. Trace: #2024/3/5
            // 10:00:00# gives '05.03.2024 10:00:00'.
            if (!isNumberText(dayPart, nullptr) && dayPart.contains(QLatin1Char(' '))) {
                const int blank = dayPart.indexOf(QLatin1Char(' '));
                timePart = dayPart.mid(blank + 1);
                dayPart = dayPart.left(blank);
                hasTime = true;
            }
            int y = 0, m = 0, d = 0;
            if (isNumberText(parts.at(0), &y) && isNumberText(parts.at(1), &m) && isNumberText(dayPart, &d)) {
                const QDate date(y, m, d);
                // Numbers that parse but form no calendar date, such as #2024/2/30#, stop the
                // whole rewrite with a DialectError that names the literal.
                if (!date.isValid())
                    throw DialectError{QStringLiteral("Ungültiges Datum: ") + literal};
                QString repl = QStringLiteral("'") + date.toString(QStringLiteral("dd.MM.yyyy"));
                if (hasTime)
                    repl += QStringLiteral(" ") + timePart;
                repl += QStringLiteral("'");
                // replace changes every copy of this literal in the statement at once. The scan
                // then resumes right after the inserted text, so its quotes and dots are not read
                // again.
                s.replace(literal, repl);
                next = p + repl.size();
            }
        }
        pos = next;
    }

    // Only these two exact spellings of the "&" join are turned into "+". Any other use of "&"
    // passes through unchanged.
    s.replace(QLatin1String("& ' ' &"), QLatin1String("+ ' ' +"));
    s.replace(QLatin1String("'' & "), QLatin1String("'' + "));
    return s;
}

// ---------------------------------------------------------------- stored forms

namespace SqlForms {

// This is the stored text form, year first with seconds, e.g. "2024-03-05 14:07:09". The
// translator puts the same form in place of a #...# literal.
QString dateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dateText(const QDate &d)
{
    // A date alone gets a midnight time, "2024-03-05 00:00:00". It then has the same length and
    // field order as a full date-time, so both sort alike as text.
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Only lengths 10, 16 or at least 19 are accepted, and each separator and digit is checked at a
// fixed position. Anything else, or a date or time that Qt rejects, gives a null QDateTime. Beyond
// 19 characters the only requirement is a "." at position 19, and the fraction is ignored:
// "2024-03-05 10:15:30.250" reads as 10:15:30.
QDateTime parseStored(const QString &text, Qt::TimeSpec timeSpec)
{
    // "YYYY-MM-DD HH:MM:SS", also "YYYY-MM-DD", "YYYY-MM-DD HH:MM" and the ISO "T" form
    const int n = text.size();
    if (n != 10 && n != 16 && n < 19)
        return {};
    const QChar *c = text.constData();
    // Reads len ASCII digits starting at position at and fails on the first non-digit, so signs
    // and blanks are refused. *out is written only on success.
    auto num = [c](int at, int len, int *out) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const char16_t u = c[i].unicode();
            if (u < u'0' || u > u'9')
                return false;
            v = v * 10 + (u - u'0');
        }
        *out = v;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (c[4] != u'-' || c[7] != u'-' || !num(0, 4, &y) || !num(5, 2, &mo) || !num(8, 2, &d))
        return {};
    // With 16 characters, hours and minutes are read and seconds stay 0: "2024-03-05T10:15" gives
    // 10:15:00. Either a blank or a "T" may separate date and time.
    if (n > 10) {
        if ((c[10] != u' ' && c[10] != u'T') || c[13] != u':' || !num(11, 2, &h) || !num(14, 2, &mi))
            return {};
        if (n >= 19) {
            if (c[16] != u':' || !num(17, 2, &se))
                return {};
            if (n > 19 && c[19] != u'.')
                return {};
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    if (!date.isValid() || !time.isValid())
        return {};
    // The caller's time spec is attached as given, because the text itself carries no zone.
    return QDateTime(date, time, timeSpec);
}

QString displayText(const QDateTime &dt)
{
    // There are three display forms. A value dated 30.12.1899 shows only its time, e.g.
    // "14:07:09". A value at exactly midnight shows only its date, "05.03.2024". Anything else
    // shows both, "05.03.2024 14:07:09".
    if (dt.date() == QDate(1899, 12, 30))
        return dt.time().toString(QStringLiteral("HH:mm:ss"));
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString numberText(double v)
{
    // Qt's 'g' form is used with up to 15 significant digits, then the dot becomes a decimal comma
    // and the e a capital E. So 1234.5 gives "1234,5" and 1e20 gives "1E+20".
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// ---------------------------------------------------------------- SQLite translator

namespace {

// Str is single-quoted text, Quoted covers double-quoted and [bracketed] names, and Sym is one
// character of anything else. Apart from converted date literals, each token keeps its exact
// source text, so join rebuilds the statement character for character.
enum class Tok { Space, Word, Number, Str, Quoted, Sym, End };

struct Token {
    Tok kind;
    QString text;
};

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// A "$" may continue a word but not start one. A digit starts a Number, so "2x" splits into Number
// "2" and Word "x".
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// This matches the inside of "#...#": a year of one to four digits, a month and day of one or two,
// and an optional hours:minutes with optional seconds, with blanks allowed around. For example,
// "2024/3/5 9:30" matches with no seconds.
const QRegularExpression &dateLitRx()
{
    static const QRegularExpression rx(QStringLiteral(
        R"(^\s*(\d{1,4})/(\d{1,2})/(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    return rx;
}

QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            int j = i;
            while (j < n && s.at(j).isSpace())
                ++j;
            out.append({Tok::Space, s.mid(i, j - i)});
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.append({c == QLatin1Char('\'') ? Tok::Str : Tok::Quoted, s.mid(i, j - i + 1)});
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            // A "[" without a matching "]" also runs to the end of the text.
            int j = s.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                j = n - 1;
            out.append({Tok::Quoted, s.mid(i, j - i + 1)});
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const int j = s.indexOf(QLatin1Char('#'), i + 1);
            if (j > i) {
                const QString content = s.mid(i + 1, j - i - 1);
                const auto m = dateLitRx().match(content);
                if (m.hasMatch()) {
                    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
                    const QTime t(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(),
                                  m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
                    // Impossible values such as #2024/13/1# raise DialectError, which ends the
                    // whole translation.
                    if (!d.isValid() || !t.isValid())
                        throw DialectError{QStringLiteral("Ungültiges Datum: #") + content + QStringLiteral("#")};
                    out.append({Tok::Str, QStringLiteral("'") + dateTimeText(QDateTime(d, t)) + QStringLiteral("'")});
                    i = j + 1;
                    continue;
                }
            }
            out.append({Tok::Sym, QStringLiteral("#")});
            ++i;
        } else if (isWordStart(c)) {
            int j = i;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            out.append({Tok::Word, s.mid(i, j - i)});
            i = j;
        } else if (c.isDigit()) {
            int j = i;
            // Dots belong to the number, so "1.5" is one token. Further dots are taken in too, so
            // "1.2.3" stays one Number.
            while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            out.append({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else {
            out.append({Tok::Sym, QString(c)});
            ++i;
        }
    }
    return out;
}

// Only Word tokens are compared, case-insensitively. "SELECT" matches "select", but a quoted
// [select] never does.
bool isWord(const Token &t, const char *w)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isSym(const Token &t, const char *s)
{
    return t.kind == Tok::Sym && t.text == QLatin1String(s);
}

// Index of the next non-space token at or after i (size() when none).
int nextSig(const QVector<Token> &v, int i)
{
    while (i < v.size() && v.at(i).kind == Tok::Space)
        ++i;
    return i;
}

// nextSig returns size() and prevSig returns -1 when no significant token is left. Callers test
// these bounds before reading a token.
int prevSig(const QVector<Token> &v, int i)
{
    while (i >= 0 && v.at(i).kind == Tok::Space)
        --i;
    return i;
}

QString join(const QVector<Token> &v)
{
    QString s;
    for (const Token &t : v)
        s += t.text;
    return s;
}

// Splits at top-level ";" (quoted text is one token, so a ";" in it stays).
QVector<QVector<Token>> splitStatements(const QVector<Token> &v)
{
    // Starts with one empty statement and opens a new one at each ";" token. Parts holding only
    // blanks, such as the piece after a final ";", are dropped, so "a; ;b;" gives two statements.
    QVector<QVector<Token>> out(1);
    for (const Token &t : v) {
        if (isSym(t, ";")) {
            out.append(QVector<Token>());
            continue;
        }
        out.last().append(t);
    }
    QVector<QVector<Token>> res;
    for (auto &st : out) {
        if (nextSig(st, 0) < st.size())
            res.append(st);
    }
    return res;
}

// Words of the statement itself: a group after one of them is no function call.
bool isKeyword(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("where"),  QStringLiteral("and"),   QStringLiteral("or"),
        QStringLiteral("not"),    QStringLiteral("on"),     QStringLiteral("when"),  QStringLiteral("then"),
        QStringLiteral("else"),   QStringLiteral("as"),     QStringLiteral("from"),  QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("like"),   QStringLiteral("between"), QStringLiteral("having"),
        QStringLiteral("distinct"), QStringLiteral("case"), QStringLiteral("by"),    QStringLiteral("in"),
        QStringLiteral("is"),     QStringLiteral("exists"), QStringLiteral("union"), QStringLiteral("all"),
        QStringLiteral("join"),   QStringLiteral("end")};
    // "case" and "end" are in this set. That is why operandStartBefore and operandEndAfter test
    // for them before the general keyword rejection.
    return t.kind == Tok::Word && words.contains(t.text.toLower());
}

// Start index of the operand that ends at token index i (inclusive), or -1.
int operandStartBefore(const QVector<Token> &v, int i)
{
    // For a closing ")", this walks back to the matching "(". It also takes in the function name
    // in front when that name is a non-keyword word, so in "qd_left(a, 2) & b" the operand starts
    // at qd_left. Number and Str tokens give -1, which translateConcat reads as nothing to wrap.
    if (i < 0)
        return -1;
    const Token &t = v.at(i);
    if (t.kind == Tok::Sym && t.text == QLatin1String(")")) {
        int depth = 0;
        for (int k = i; k >= 0; --k) {
            if (isSym(v.at(k), ")"))
                ++depth;
            else if (isSym(v.at(k), "(")) {
                if (--depth == 0) {
                    const int f = prevSig(v, k - 1);
                    if (f >= 0 && v.at(f).kind == Tok::Word && !isKeyword(v.at(f)))
                        return f;
                    return k;
                }
            }
        }
        return -1;
    }
    // Walking back from "end", nested end/case pairs are counted. The operand of a nested "case
    // ... case ... end ... end" therefore starts at the outer case.
    if (isWord(t, "end")) {
        // case ... end
        int depth = 0;
        for (int k = i; k >= 0; --k) {
            if (isWord(v.at(k), "end"))
                ++depth;
            else if (isWord(v.at(k), "case") && --depth == 0)
                return k;
        }
        return -1;
    }
    if (isKeyword(t))
        return -1;
    if (t.kind == Tok::Word || t.kind == Tok::Quoted) {
        // Steps back over "." pairs, so a qualified name such as T.[Name] is taken whole.
        int start = i;
        // qualified names a.b
        while (start >= 2 && isSym(v.at(start - 1), ".")
               && (v.at(start - 2).kind == Tok::Word || v.at(start - 2).kind == Tok::Quoted))
            start -= 2;
        return start;
    }
    return -1;
}

// End index (inclusive) of the operand that starts at token index i, or -1.
int operandEndAfter(const QVector<Token> &v, int i)
{
    if (i >= v.size())
        return -1;
    const Token &t = v.at(i);
    // Returns the matching ")" counted from open, or -1 if the group never closes.
    auto matchParen = [&](int open) {
        int depth = 0;
        for (int k = open; k < v.size(); ++k) {
            if (isSym(v.at(k), "("))
                ++depth;
            else if (isSym(v.at(k), ")") && --depth == 0)
                return k;
        }
        return -1;
    };
    if (isSym(t, "("))
        return matchParen(i);
    if (isWord(t, "case")) {
        int depth = 0;
        for (int k = i; k < v.size(); ++k) {
            if (isWord(v.at(k), "case"))
                ++depth;
            else if (isWord(v.at(k), "end") && --depth == 0)
                return k;
        }
        return -1;
    }
    if (isKeyword(t))
        return -1;
    if (t.kind == Tok::Word || t.kind == Tok::Quoted) {
        const int n = nextSig(v, i + 1);
        // A Word followed by "(" is a call, and its operand runs to the matching ")", e.g.
        // "qd_mid(x, 2, 3)". A quoted name before "(" is not treated as a call.
        if (n < v.size() && isSym(v.at(n), "(") && t.kind == Tok::Word)
            return matchParen(n);
        int end = i;
        while (end + 2 < v.size() && isSym(v.at(end + 1), ".")
               && (v.at(end + 2).kind == Tok::Word || v.at(end + 2).kind == Tok::Quoted))
            end += 2;
        return end;
    }
    return -1;
}

// A single Str or Number token needs no wrapping. A range starting at qd_str is already wrapped,
// which keeps a chain like "a & b & c" from turning the middle operand into qd_str(qd_str(b)).
bool needsTextForm(const QVector<Token> &v, int start, int end)
{
    // Text and number literals join as written; an operand already converted needs
    // nothing more; everything else (columns, calls, groups) may be NULL, a date or
    // a decimal number.
    if (start == end && (v.at(start).kind == Tok::Str || v.at(start).kind == Tok::Number))
        return false;
    return !isWord(v.at(start), "qd_str");
}

// a & b  ->  qd_str(a) || qd_str(b): Access joins NULL as an empty text, and dates
// and numbers in their regional text form ('' & datevalue(Datum) gives "05.03.2024").
void translateConcat(QVector<Token> &v)
{
    // The ")" goes in first, after end, so start still points at the operand when "(" and then
    // "qd_str" are inserted before it. The range grows by three tokens.
    auto wrap = [&v](int start, int end) {
        v.insert(end + 1, Token{Tok::Sym, QStringLiteral(")")});
        v.insert(start, Token{Tok::Sym, QStringLiteral("(")});
        v.insert(start, Token{Tok::Word, QStringLiteral("qd_str")});
    };
    // Each "&" becomes "||". The right operand is wrapped first, because those insertions lie
    // after i and move neither i nor the left operand. Wrapping the left operand adds three tokens
    // before i, hence i += 3 to stay on the "||". Trace: "a & b" gives "qd_str(a) || qd_str(b)",
    // while "'x' & 5" only changes the operator.
    for (int i = 0; i < v.size(); ++i) {
        if (!isSym(v.at(i), "&"))
            continue;
        // If "&" comes first, prevSig gives -1 and operandStartBefore returns -1, so nothing is
        // wrapped on that side.
        const int le = prevSig(v, i - 1);
        const int ls = operandStartBefore(v, le);
        const int rs = nextSig(v, i + 1);
        const int re = operandEndAfter(v, rs);
        v[i].text = QStringLiteral("||");
        if (re >= 0 && needsTextForm(v, rs, re))
            wrap(rs, re);
        if (ls >= 0 && needsTextForm(v, ls, le)) {
            wrap(ls, le);
            i += 3;
        }
    }
}

void dropDbo(QVector<Token> &v)
{
    // Removes the word "dbo" in any letter case together with the "." after it. --i makes the loop
    // look again at the token that moved into position i.
    for (int i = 0; i + 1 < v.size(); ++i) {
        if (isWord(v.at(i), "dbo") && isSym(v.at(i + 1), ".")) {
            v.remove(i, 2);
            --i;
        }
    }
}

const QSet<QString> &renamedFunctions()
{
    static const QSet<QString> names = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("mid"),
                                        QStringLiteral("format"), QStringLiteral("isnull"),
                                        QStringLiteral("replace")};
    return names;
}

// mod becomes the "%" operator and distinctrow becomes distinct wherever they occur. left, right,
// mid, format and isnull become qd_left and so on, but only when "(" follows and no "." precedes.
// So "left join" and "T.left (" stay as they are. replace is in the set but passed over, so it
// keeps its name.
void renameFunctions(QVector<Token> &v)
{
    for (int i = 0; i < v.size(); ++i) {
        if (v.at(i).kind != Tok::Word)
            continue;
        const QString lw = v.at(i).text.toLower();
        if (lw == QLatin1String("mod")) {
            v[i] = Token{Tok::Sym, QStringLiteral("%")};
            continue;
        }
        if (lw == QLatin1String("distinctrow")) {
            v[i].text = QStringLiteral("distinct");
            continue;
        }
        if (!renamedFunctions().contains(lw) || lw == QLatin1String("replace"))
            continue;
        const int n = nextSig(v, i + 1);
        if (n < v.size() && isSym(v.at(n), "(")) {
            const int p = prevSig(v, i - 1);
            if (p >= 0 && isSym(v.at(p), "."))
                continue;                   // a column called so
            v[i].text = QStringLiteral("qd_") + lw;
        }
    }
}

// select [distinct] top n ...  ->  select [distinct] ... limit n
void translateTop(QVector<Token> &v)
{
    // Trace: "select distinct top 10 a from t" loses "top 10 " and becomes "select distinct a from
    // t limit 10". Inside a group, "(select top 5 x from t) q", the end is the ")" closing that
    // group, so the limit lands inside it: "(select x from t limit 5) q". Only a plain Number
    // after top is recognised.
    for (int i = 0; i < v.size(); ++i) {
        if (!isWord(v.at(i), "select"))
            continue;
        int j = nextSig(v, i + 1);
        if (j < v.size() && (isWord(v.at(j), "distinct") || isWord(v.at(j), "distinctrow")))
            j = nextSig(v, j + 1);
        if (j >= v.size() || !isWord(v.at(j), "top"))
            continue;
        const int numIdx = nextSig(v, j + 1);
        if (numIdx >= v.size() || v.at(numIdx).kind != Tok::Number)
            continue;
        const QString count = v.at(numIdx).text;
        // remove "top", the number and the blanks after it
        const int after = nextSig(v, numIdx + 1);
        v.remove(j, after - j);
        // find the end of this select: a ")" that closes its group, or the end
        int depth = 0;
        int end = v.size();
        for (int k = i; k < v.size(); ++k) {
            if (isSym(v.at(k), "("))
                ++depth;
            else if (isSym(v.at(k), ")")) {
                if (depth == 0) {
                    end = k;
                    break;
                }
                --depth;
            }
        }
        // keep trailing blanks outside
        int insertAt = end;
        while (insertAt > i && v.at(insertAt - 1).kind == Tok::Space)
            --insertAt;
        // The inserted token carries its own blanks and is a single Word, so later passes never
        // see a separate "limit".
        v.insert(insertAt, Token{Tok::Word, QStringLiteral(" limit ") + count});
    }
}

// delete * from T ... -> delete from T ...; delete a.* from T a ... -> delete from T as a ...
void translateDelete(QVector<Token> &v)
{
    // Only the statement's first significant word counts. "delete * from T" loses the star and the
    // blanks after it. For "delete a.* from T a", "a.* " is removed. When the word after the table
    // equals the alias (case-insensitively), "as " is put before it, giving "delete from T as a".
    int i = nextSig(v, 0);
    if (i >= v.size() || !isWord(v.at(i), "delete"))
        return;
    int j = nextSig(v, i + 1);
    if (j >= v.size())
        return;
    QString alias;
    if (isSym(v.at(j), "*")) {
        const int after = nextSig(v, j + 1);
        v.remove(j, after - j);
    } else if (v.at(j).kind == Tok::Word && !isWord(v.at(j), "from")) {
        const int dot = j + 1;
        const int star = j + 2;
        if (star < v.size() && isSym(v.at(dot), ".") && isSym(v.at(star), "*")) {
            alias = v.at(j).text;
            const int after = nextSig(v, star + 1);
            v.remove(j, after - j);
        }
    }
    if (alias.isEmpty())
        return;
    const int from = nextSig(v, i + 1);
    if (from >= v.size() || !isWord(v.at(from), "from"))
        return;
    const int table = nextSig(v, from + 1);
    // The table is taken as the single token after "from". Because dbo is already dropped, "from
    // dbo.T a" arrives here as "from T a".
    const int aliasIdx = nextSig(v, table + 1);
    if (aliasIdx < v.size() && v.at(aliasIdx).kind == Tok::Word
        && v.at(aliasIdx).text.compare(alias, Qt::CaseInsensitive) == 0) {
        v.insert(aliasIdx, Token{Tok::Word, QStringLiteral("as ")});
    }
}

// Column types of table definitions.
QString sqliteType(const QString &word, bool *textual)
{
    // *textual is set for the text types so the caller adds COLLATE NOCASE. memo, text, longtext
    // and ntext become text, and the char types keep their word as written. single, double and
    // float become real, the integer and yes/no family become int, and image becomes blob. Any
    // other word passes unchanged.
    const QString w = word.toLower();
    *textual = false;
    if (w == QLatin1String("memo") || w == QLatin1String("text") || w == QLatin1String("longtext")
        || w == QLatin1String("ntext")) {
        *textual = true;
        return QStringLiteral("text");
    }
    if (w == QLatin1String("varchar") || w == QLatin1String("nvarchar") || w == QLatin1String("char")
        || w == QLatin1String("nchar")) {
        *textual = true;
        return word;
    }
    if (w == QLatin1String("single") || w == QLatin1String("double") || w == QLatin1String("float"))
        return QStringLiteral("real");
    if (w == QLatin1String("counter") || w == QLatin1String("autoincrement") || w == QLatin1String("long")
        || w == QLatin1String("bit") || w == QLatin1String("yesno") || w == QLatin1String("byte")
        || w == QLatin1String("smallint") || w == QLatin1String("tinyint"))
        return QStringLiteral("int");
    if (w == QLatin1String("image"))
        return QStringLiteral("blob");
    return word;
}

// Rewrites the type of one column definition that starts at token index i (its
// name); returns the index after the definition's type.
void translateColumnDefs(QVector<Token> &v, int from, int to)
{
    // from..to: tokens of a comma-separated list of "name type [...]" at one depth
    int depth = 0;
    // A small state machine runs over the top-level list. After each top-level ",", the next token
    // is a name and the word after it is the type. Definitions starting with constraint, primary,
    // unique or foreign get no type rewrite, and tokens inside parentheses are skipped. Example:
    // "Name varchar(50), Notiz memo" becomes "Name varchar(50) COLLATE NOCASE, Notiz text COLLATE
    // NOCASE".
    bool expectName = true;
    bool expectType = false;
    for (int i = from; i < to && i < v.size(); ++i) {
        const Token &t = v.at(i);
        if (t.kind == Tok::Space)
            continue;
        if (isSym(t, "(")) {
            ++depth;
            continue;
        }
        if (isSym(t, ")")) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (isSym(t, ",")) {
            expectName = true;
            expectType = false;
            continue;
        }
        if (expectName) {
            if (isWord(t, "constraint") || isWord(t, "primary") || isWord(t, "unique") || isWord(t, "foreign")) {
                expectName = false;
                continue;
            }
            expectName = false;
            expectType = true;
            continue;
        }
        // If the token after the name is not a Word, expectType stays true and the next Word is
        // taken as the type.
        if (expectType && t.kind == Tok::Word) {
            expectType = false;
            bool textual = false;
            const QString nt = sqliteType(t.text, &textual);
            v[i].text = nt;
            if (textual) {
                // after an optional (n)
                int k = nextSig(v, i + 1);
                int insertAfter = i;
                // The "(n)" ends at the first ")" after it, and COLLATE NOCASE goes right after
                // that. Without a length, it goes straight after the type.
                if (k < v.size() && isSym(v.at(k), "(")) {
                    while (k < v.size() && !isSym(v.at(k), ")"))
                        ++k;
                    insertAfter = k;
                }
                v.insert(insertAfter + 1, Token{Tok::Word, QStringLiteral(" COLLATE NOCASE")});
                // The list grew by one token, so to moves with it and still points at the list's
                // closing ")".
                ++to;
            }
        }
    }
}

QVector<QVector<Token>> translateDdl(QVector<Token> v)
{
    // Returns a list because one ALTER can become several statements and some become none. An
    // empty list removes the statement from the output.
    const int first = nextSig(v, 0);
    if (first >= v.size())
        return {v};
    if (isWord(v.at(first), "create")) {
        const int second = nextSig(v, first + 1);
        if (second < v.size() && isWord(v.at(second), "table")) {
            // the column list is the first top-level group
            int open = -1;
            // The column list starts at the first "(" after "table". If its ")" is missing, the
            // definitions run to the end of the statement.
            for (int k = second; k < v.size(); ++k) {
                if (isSym(v.at(k), "(")) {
                    open = k;
                    break;
                }
            }
            if (open >= 0) {
                int depth = 0, close = v.size();
                for (int k = open; k < v.size(); ++k) {
                    if (isSym(v.at(k), "("))
                        ++depth;
                    else if (isSym(v.at(k), ")") && --depth == 0) {
                        close = k;
                        break;
                    }
                }
                translateColumnDefs(v, open + 1, close);
            }
        }
        return {v};
    }
    if (isWord(v.at(first), "alter")) {
        const int second = nextSig(v, first + 1);
        const int table = nextSig(v, second + 1);
        const int action = nextSig(v, table + 1);
        if (second >= v.size() || !isWord(v.at(second), "table") || action >= v.size())
            return {v};
        // The table name token is copied as written, brackets or quotes included.
        const QString head = QStringLiteral("alter table ") + v.at(table).text + QStringLiteral(" ");
        if (isWord(v.at(action), "add")) {
            // Both "add column" and plain "add" are accepted. Trace: "alter table T add a int, b
            // memo" yields "alter table T add column a int" and "alter table T add column b text
            // COLLATE NOCASE".
            int listStart = nextSig(v, action + 1);
            if (listStart < v.size() && isWord(v.at(listStart), "column"))
                listStart = nextSig(v, listStart + 1);
            if (listStart < v.size() && isWord(v.at(listStart), "constraint"))
                return {};                  // constraints are not added afterwards on this engine
            // one statement per column
            QVector<QVector<Token>> out;
            QVector<Token> cur;
            int depth = 0;
            // A blank piece is ignored, so a trailing comma produces nothing. Each other piece is
            // translated alone and prefixed with freshly tokenized "alter table T add column ".
            auto flush = [&]() {
                if (nextSig(cur, 0) >= cur.size())
                    return;
                translateColumnDefs(cur, 0, cur.size());
                QVector<Token> st = tokenize(head + QStringLiteral("add column "));
                st += cur;
                out.append(st);
                cur.clear();
            };
            for (int k = listStart; k < v.size(); ++k) {
                if (isSym(v.at(k), "("))
                    ++depth;
                else if (isSym(v.at(k), ")"))
                    --depth;
                // Commas inside parentheses, as in decimal(10, 2), do not split the list.
                if (depth == 0 && isSym(v.at(k), ",")) {
                    flush();
                    continue;
                }
                cur.append(v.at(k));
            }
            flush();
            return out;
        }
        if (isWord(v.at(action), "alter")) {
            // Column types and lengths are not enforced here: nothing to change.
            return {};
        }
    }
    return {v};
}

} // namespace

// Most statements need no translation at all; this cheap test lets them pass as written.
bool needsTranslation(const QString &s)
{
    // A statement goes through the translator if it has "&", "#" or ";" anywhere, or one of these
    // as a whole word in any letter case. The scan ignores quotes, so such a word inside text also
    // triggers the full pass.
    static const char *const words[] = {"dbo", "top", "delete", "create", "alter", "left", "right",
                                        "mid", "format", "isnull", "mod", "distinctrow"};
    const int n = s.size();
    const char16_t *d = reinterpret_cast<const char16_t *>(s.constData());
    auto isAsciiLetter = [](char16_t u) { return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'); };
    int i = 0;
    while (i < n) {
        const char16_t u = d[i];
        if (u == u'&' || u == u'#' || u == u';')
            return true;
        if (isAsciiLetter(u) || u > 127) {
            int j = i;
            while (j < n && (isAsciiLetter(d[j]) || d[j] > 127 || d[j] == u'_' || (d[j] >= u'0' && d[j] <= u'9')))
                ++j;
            const int len = j - i;
            // The listed words are 3 to 11 letters long, "distinctrow" being the longest. Other
            // lengths are skipped, so low[12] always holds the word plus its terminator.
            if (len >= 3 && len <= 11) {
                char low[12];
                for (int k = 0; k < len; ++k) {
                    const char16_t w = d[i + k];
                    // Non-ASCII characters become "?", so such a word never equals a listed one.
                    // ASCII capitals are lowered by adding 32.
                    low[k] = w > 127 ? '?' : char(w >= u'A' && w <= u'Z' ? w + 32 : w);
                }
                low[len] = 0;
                for (const char *w : words) {
                    if (qstrcmp(low, w) == 0)
                        return true;
                }
            }
            i = j;
            continue;
        }
        ++i;
    }
    return false;
}

QString translateToSqlite(const QString &accessSql)
{
    // A blank statement becomes "select 1 where 0", which runs and returns no rows. Other
    // statements that need nothing pass unchanged, not even trimmed.
    if (!needsTranslation(accessSql))
        return accessSql.trimmed().isEmpty() ? QStringLiteral("select 1 where 0") : accessSql;
    const QVector<Token> all = tokenize(accessSql);
    QStringList out;
    for (QVector<Token> st : splitStatements(all)) {
        // dropDbo runs first so that later passes see "from T a" rather than "from dbo . T a".
        // translateDelete's alias check and the ALTER table name both depend on this. Each
        // statement is translated on its own, and translateDdl may split it into several pieces.
        dropDbo(st);
        translateDelete(st);
        translateTop(st);
        renameFunctions(st);
        translateConcat(st);
        for (const QVector<Token> &piece : translateDdl(st))
            out.append(join(piece).trimmed());
    }
    // If every statement was dropped, for example a lone "alter table T add constraint ...", the
    // same no-row statement is returned. Otherwise the pieces are joined with ";\n".
    if (out.isEmpty())
        return QStringLiteral("select 1 where 0");
    return out.join(QStringLiteral(";\n"));
}

} // namespace SqlForms
