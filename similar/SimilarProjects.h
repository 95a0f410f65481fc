#pragma once
// The projects of the register that look like the same work as a given one: the same plan
// period, the same district (and subdistrict where both have one), and a similar name (the
// matcher of SimilarNames.h). The candidates are narrowed by plan period and district in SQL;
// the names are compared here.
#include "similar/SimilarNames.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace kit { class Dataset; }

namespace similar {

// What the register holds about a project that is to be compared.
struct ProjectToMatch {
    std::optional<qint64> projectId; // left out of the result (none for a project not stored yet)
    qint64 periodId = 0;             // main_year_id
    QString name;                    // proj_name_full (proj_name when that is empty)
    QString province, district, subdistrict; // chw, amp, tmb codes
};

// A project found, as the list of similar projects shows it.
struct SimilarProject {
    qint64 projectId = 0;
    qint64 periodId = 0;
    QString name;
    QString agency;        // the registering agency's full name
    QString districtName;
    QString subdistrictName; // empty: the whole district
    QVariant amount;       // money_proj (NULL when not given)
    QString reviewState;   // the name of the review code
    double score = 0;      // the names' similarity
};

// Looks up the similar projects of one project, most similar first. Nothing when the project has
// no plan period, no district or no name. The statements run on the default connection through
// datasets owned by owner.
QList<SimilarProject> findSimilarProjects(QObject* owner, const ProjectToMatch& project);

// Which projects of some plan periods have at least one similar project: for the mark "อาจซ้ำ"
// of a list. The register rows of the periods are read once (load); each project's answer is
// worked out when first asked and kept.
class SimilarMarks {
public:
    explicit SimilarMarks(QObject* owner);
    void load(const QList<qint64>& periodIds);
    void clear();
    bool hasSimilar(qint64 projectId);
    // The most similar other project, for comparing the two side by side.
    std::optional<qint64> mostSimilar(qint64 projectId);

private:
    struct Row {
        qint64 id = 0;
        QString name;
        Place place;
        QString placeKey;   // period, province and district: the candidates share it
        std::optional<AnalysedName> analysed;
        qsizetype wordCount = 0; // distinct words
    };
    // The rows of one place, analysed together the first time one of them is asked about, with
    // an index from each word to the rows (positions in m_all) that have it.
    struct PlaceGroup {
        QList<qsizetype> rows;
        bool indexed = false;
        QHash<QString, QList<qsizetype>> byWord;
    };
    void index(PlaceGroup& group);
    std::optional<qint64> findBest(qint64 projectId);

    kit::Dataset* m_rows;
    QList<Row> m_all;
    QHash<qint64, qsizetype> m_byId;
    QHash<QString, PlaceGroup> m_byPlace;
    QHash<qint64, std::optional<qint64>> m_answers;
};

} // namespace similar
