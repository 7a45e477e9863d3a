#include "CTranslator.h"

bool CTranslator::m_list_initialized = false;
int CTranslator::m_current_language = CTranslator::LangUnknown;

QMap<QString, QString>& CTranslator::sim2traStore()
{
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
    m_list_initialized = true;
}

int CTranslator::detectLanguage()
{
    return LangUnknown;
}

void CTranslator::refreshCurrentLanguage()
{
    detectLanguage();
    m_current_language = LangSimplified;
}

int CTranslator::getCurrentLanguage()
{
    return m_current_language;
}

QString CTranslator::getTraditional(const QString& text)
{
    return text;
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
