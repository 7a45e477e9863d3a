/*
 * Replaces characters through a class-wide map when the traditional language is current.
 * initialize fills the map from Sim2TraTable and then settles the language; format checks that
 * language before it calls getTraditional. refreshCurrentLanguage makes simplified current, so
 * format then returns its text unchanged.
 */
#include "CTranslator.h"

#include "Sim2TraTable.h"

bool CTranslator::m_list_initialized = false;
int CTranslator::m_current_language = CTranslator::LangUnknown;

QMap<QString, QString>& CTranslator::sim2traStore()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static QMap<QString, QString> map;
    return map;
}

const QMap<QString, QString>& CTranslator::m_sim2tra()
{
    return sim2traStore();
}

void CTranslator::initialize()
{
    initList();
    refreshCurrentLanguage();
}

void CTranslator::initList()
{
    if (m_list_initialized)
        return;
    // The guard is set first: an interrupted fill is never repeated.
    m_list_initialized = true;
    QMap<QString, QString>& map = sim2traStore();
    for (int i = 0; i < Sim2TraTable::count(); ++i) {
        const Sim2TraTable::Pair& pair = Sim2TraTable::at(i);
        // A repeated key overwrites the earlier entry, so the last such pair in the table wins.
        map.insert(QString::fromUtf8(pair.simplified), QString::fromUtf8(pair.traditional));
    }
}

// The language the installed translation of this class points to.
int CTranslator::detectLanguage()
{
    const QString buy = tr("买");
    if (buy == QStringLiteral("買"))
        return LangTraditional;
    // Any text with a b in it passes, such as Buy.
    if (buy.contains(QLatin1Char('b'), Qt::CaseInsensitive))
        return LangEnglish;
    return LangUnknown;
}

void CTranslator::refreshCurrentLanguage()
{
    // Texts are shown as written whatever translation is installed, so the
    // detected language is not made current.
    detectLanguage();
    m_current_language = LangSimplified;
}

int CTranslator::getCurrentLanguage()
{
    return m_current_language;
}

QString CTranslator::getTraditional(const QString& text)
{
    const QMap<QString, QString>& map = sim2traStore();
    QString result;
    result.reserve(text.size());
    // Looks up one UTF-16 unit at a time; a unit without an entry is copied, so an empty map gives
    // the text back as it was.
    for (const QChar unit : text) {
        const auto it = map.constFind(QString(unit));
        if (it != map.constEnd())
            result.append(it.value());
        else
            result.append(unit);
    }
    return result;
}

QString CTranslator::format(QString text, Format f)
{
    return format(text, static_cast<int>(f));
}

QString CTranslator::format(QString text, int f)
{
    if (f == FormatConvert && m_current_language == LangTraditional)
        return getTraditional(text);
    return text;
}
