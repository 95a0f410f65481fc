/*
 * Keeps the application font if its family covers Thai; otherwise puts an installed Thai family in
 * front of it, first from a fixed preference list, else the first Thai family found.
 */
#include "app/ThaiFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

void useThaiCapableFont(QApplication& app)
{
    QFont font = QApplication::font();
    const QFontInfo current(font);
    if (QFontDatabase::writingSystems(current.family()).contains(QFontDatabase::Thai))
        return;
    const QStringList families = QFontDatabase::families(QFontDatabase::Thai);
    static const char* const preferred[] = {"Noto Sans Thai", "Noto Sans Thai UI", "Loma", "Garuda",
                                            "Tlwg Typo", "Waree", "Sawasdee"};
    for (const char* name : preferred) {
        const QString family = QString::fromLatin1(name);
        if (families.contains(family)) {
            // The current family stays second, so characters the Thai family lacks can still come
            // from it.
            font.setFamilies(QStringList{family, current.family()});
            app.setFont(font);
            return;
        }
    }
    // Any family with Thai letters is better than boxes.
    if (!families.isEmpty()) {
        font.setFamilies(QStringList{families.first(), current.family()});
        app.setFont(font);
    }
}
