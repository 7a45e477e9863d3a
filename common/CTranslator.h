#pragma once
#include "lumotrade_global.h"

#include <QMap>
#include <QObject>
#include <QString>

// Converts counter and dialog texts from simplified to traditional Chinese
// characters while the traditional language is current. All state is
// class-wide; nothing creates an instance.
class LUMO_EXPORT CTranslator : public QObject
{
    Q_OBJECT
public:
    enum Language {
        LangUnknown = -1,
        LangSimplified = 0,
        LangTraditional = 1,
        LangEnglish = 2
    };

    // Second argument of format(); callers pass 0, the value that converts.
    enum Format {
        FormatConvert = 0
    };

    // Fills the character table once, then settles the current language.
    static void initialize();
    static void refreshCurrentLanguage();
    static int getCurrentLanguage();

    static QString getTraditional(const QString& text);
    static QString format(QString text, Format f);
    static QString format(QString text, int f);

    // Fills the simplified-to-traditional map on the first call only.
    static void initList();

    // The simplified-to-traditional map (one-character texts both sides);
    // empty until initList() has run.
    static const QMap<QString, QString>& m_sim2tra();

private:
    CTranslator() = delete;

    static QMap<QString, QString>& sim2traStore();
    static int detectLanguage();

    static bool m_list_initialized;
    static int m_current_language;
};
