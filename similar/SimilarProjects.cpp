/*
 * Finds the register projects that look like the same work as another one, in two ways.
 * findSimilarProjects serves one project: SQL narrows the candidates to its plan period, province
 * and district, and each candidate's name is then scored with nameSimilarity. SimilarMarks serves
 * a whole list: load reads every row of some plan periods once and groups them by period, province
 * and district. The first question about any row of a group analyses the whole group and builds a
 * word index over it. findBest uses that index, and mostSimilar keeps each answer until clear or
 * the next load, so load must come before any question.
 */
#include "similar/SimilarProjects.h"

#include "kit/data/Dataset.h"

#include <algorithm>

namespace similar {

namespace {

QString nameOfRow(const kit::Dataset& ds, int row)
{
    // The full name wins; the short name is used only when the full one is blank after trimming. A
    // row with both blank gives an empty name, which both callers skip.
    const QString full = ds.valueAt(row, QStringLiteral("proj_name_full")).toString().trimmed();
    return full.isEmpty() ? ds.valueAt(row, QStringLiteral("proj_name")).toString().trimmed() : full;
}

} // namespace

QList<SimilarProject> findSimilarProjects(QObject* owner, const ProjectToMatch& project)
{
    QList<SimilarProject> found;
    // Trimmed once, so a name made only of blanks counts as no name and the result is empty.
    const QString name = project.name.trimmed();
    if (project.periodId <= 0 || project.district.trimmed().isEmpty() || name.isEmpty())
        return found;

    // The candidates: the same plan period and district; a subdistrict only narrows when the
    // project has one and the candidate too (a project for the whole district matches any).
    kit::Dataset* candidates = kit::makeDataset(owner, QStringLiteral("SimilarCandidatesQr"), QStringLiteral(
        "SELECT r.proj_id, r.main_year_id, r.proj_name_full, r.proj_name, r.tmb, r.money_proj, "
        "o.org_full_name, t2.name AS amp_name, t3.name AS tmb_name, c.proj_admin_chk "
        "FROM regist_project_new r "
        "LEFT JOIN organize_list o ON o.org_id = r.c_org_id "
        "LEFT JOIN thaiaddress t2 ON t2.chwpart = r.chw AND t2.amppart = r.amp AND t2.tmbpart = '00' "
        "LEFT JOIN thaiaddress t3 ON t3.chwpart = r.chw AND t3.amppart = r.amp AND t3.tmbpart = r.tmb "
        "AND r.tmb <> '00' "
        "LEFT JOIN proj_admin_chk c ON c.proj_admin_chk_id = r.proj_admin_chk_id "
        "WHERE r.main_year_id = :period AND r.chw = :chw AND r.amp = :amp "
        "AND (COALESCE(:tmb, '') = '' OR r.tmb IS NULL OR r.tmb IN ('', '00') OR r.tmb = :tmb) "
        "AND r.proj_id <> :own"));
    // "00" is the subdistrict code the joins use for the whole district, so it becomes empty. An
    // empty :tmb then lets every subdistrict through in the WHERE clause, and an empty Place
    // subdistrict means the whole district.
    const QString tmb = project.subdistrict.trimmed() == QStringLiteral("00") ? QString() : project.subdistrict.trimmed();
    candidates->setParam(QStringLiteral("period"), project.periodId);
    candidates->setParam(QStringLiteral("chw"), project.province.trimmed());
    candidates->setParam(QStringLiteral("amp"), project.district.trimmed());
    candidates->setParam(QStringLiteral("tmb"), tmb);
    // A project not stored yet has no id, so 0 is bound in its place for the "proj_id <> :own"
    // test.
    candidates->setParam(QStringLiteral("own"), project.projectId.value_or(0));
    candidates->open();

    // Only codes are given, no names, so no written address is taken out of either name. Both
    // sides are analysed with this project's place, not the candidate's own subdistrict.
    const Place place{project.district.trimmed(), tmb, {}, {}};
    const AnalysedName own = analyse(name, place);
    for (int row = 0; row < candidates->rowCount(); ++row) {
        const QString other = nameOfRow(*candidates, row);
        if (other.isEmpty())
            continue;
        // Each candidate name is analysed afresh on every call; nothing is kept between calls.
        const double score = nameSimilarity(own, analyse(other, place));
        if (score < kSameWorkThreshold)
            continue;
        // Only candidates at or above the threshold are read into a result, so the other columns
        // are fetched for nothing on the rows that fail.
        SimilarProject p;
        p.projectId = candidates->valueAt(row, QStringLiteral("proj_id")).toLongLong();
        p.periodId = candidates->valueAt(row, QStringLiteral("main_year_id")).toLongLong();
        p.name = other;
        p.agency = candidates->valueAt(row, QStringLiteral("org_full_name")).toString();
        p.districtName = candidates->valueAt(row, QStringLiteral("amp_name")).toString();
        p.subdistrictName = candidates->valueAt(row, QStringLiteral("tmb_name")).toString();
        p.amount = candidates->valueAt(row, QStringLiteral("money_proj"));
        p.reviewState = candidates->valueAt(row, QStringLiteral("proj_admin_chk")).toString();
        p.score = score;
        found.append(p);
    }
    candidates->close();
    // Freed through the event loop, so repeated lookups do not leave one dataset each under owner.
    candidates->deleteLater();
    // stable_sort keeps the order in which the database returned rows of equal score. The query
    // has no ORDER BY, so that order is the database's own.
    std::stable_sort(found.begin(), found.end(),
                     [](const SimilarProject& a, const SimilarProject& b) { return a.score > b.score; });
    return found;
}

// ---- marks of a list ---------------------------------------------------------------------------

SimilarMarks::SimilarMarks(QObject* owner)
    : m_rows(kit::makeDataset(owner, QStringLiteral("SimilarMarksQr")))
{
}

void SimilarMarks::clear()
{
    m_all.clear();
    m_byId.clear();
    m_byPlace.clear();
    // The cached answers go too, because a new load can change which project is most similar, or
    // whether any is.
    m_answers.clear();
    m_rows->close();
}

void SimilarMarks::load(const QList<qint64>& periodIds)
{
    // Clearing first means a load replaces the earlier periods rather than adding to them. An
    // empty list leaves everything empty, so every question then answers none.
    clear();
    if (periodIds.isEmpty())
        return;
    // One named placeholder per period, because the list cannot be bound as a single parameter.
    // Three periods give "IN (:p0,:p1,:p2)".
    QStringList placeholders;
    for (qsizetype i = 0; i < periodIds.size(); ++i)
        placeholders << QStringLiteral(":p%1").arg(i);
    m_rows->setSql(QStringLiteral(
        "SELECT proj_id, main_year_id, proj_name_full, proj_name, chw, amp, tmb FROM regist_project_new "
        "WHERE main_year_id IN (%1) AND amp IS NOT NULL AND amp <> ''").arg(placeholders.join(u',')));
    for (qsizetype i = 0; i < periodIds.size(); ++i)
        m_rows->setParam(QStringLiteral("p%1").arg(i), periodIds[i]);
    m_rows->open();
    // This may reserve more than is used, because rows without a name are skipped below.
    m_all.reserve(m_rows->rowCount());
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        Row r;
        r.id = m_rows->valueAt(row, QStringLiteral("proj_id")).toLongLong();
        r.name = nameOfRow(*m_rows, row);
        // Same rule as in findSimilarProjects: "00" means the whole district and becomes empty.
        QString tmb = m_rows->valueAt(row, QStringLiteral("tmb")).toString().trimmed();
        if (tmb == QStringLiteral("00"))
            tmb.clear();
        r.place = {m_rows->valueAt(row, QStringLiteral("amp")).toString().trimmed(), tmb, {}, {}};
        // Period 5, province "50" and district "10" give "5/50/10". The subdistrict is left out,
        // so a whole-district project shares a group with the projects of its subdistricts;
        // samePlace settles the subdistrict later.
        r.placeKey = QStringLiteral("%1/%2/%3").arg(m_rows->valueAt(row, QStringLiteral("main_year_id")).toString(),
                                                    m_rows->valueAt(row, QStringLiteral("chw")).toString().trimmed(),
                                                    r.place.district);
        // A nameless row is neither indexed nor findable, so asking about it gives none.
        if (r.name.isEmpty())
            continue;
        // m_all.size() is read before the append, so it is the position the row is about to take.
        m_byId.insert(r.id, m_all.size());
        m_byPlace[r.placeKey].rows.append(m_all.size());
        m_all.append(r);
    }
    m_rows->close();
}

void SimilarMarks::index(PlaceGroup& group)
{
    for (qsizetype i : group.rows) {
        Row& row = m_all[i];
        // analysed is filled only here, and findBest dereferences it. That is why findBest must
        // run index on the group before it reads the row being asked about.
        row.analysed = analyse(row.name, row.place);
        QStringList words = row.analysed->words;
        // Duplicates are dropped before counting, as findBest does for the asking row. A word
        // repeated in a name then counts once on both sides of the third-of-the-words test, and a
        // row is listed at most once under each word.
        words.removeDuplicates();
        row.wordCount = words.size();
        for (const QString& w : words)
            group.byWord[w].append(i);
    }
    group.indexed = true;
}

// Only the rows that share at least a third of the shorter name's words as they stand can be
// the same work (nameSimilarity gives the others 0): they are found through the word index and
// compared in full, the rest never.
std::optional<qint64> SimilarMarks::findBest(qint64 projectId)
{
    // An id that was not loaded has no entry, nor does a row skipped for having no name.
    const auto at = m_byId.constFind(projectId);
    if (at == m_byId.constEnd())
        return std::nullopt;
    const qsizetype ownAt = *at;
    // operator[] cannot add an empty group here, because load put every loaded row into the group
    // of its key.
    PlaceGroup& group = m_byPlace[m_all[ownAt].placeKey];
    if (!group.indexed)
        index(group);
    const Row& own = m_all[ownAt];
    // shared ends up mapping each other row of the group to the number of this name's distinct
    // words it also has.
    QStringList words = own.analysed->words;
    words.removeDuplicates();
    QHash<qsizetype, int> shared;
    for (const QString& w : words)
        for (qsizetype i : group.byWord.value(w))
            if (i != ownAt)
                ++shared[i];
    std::optional<qint64> best;
    double bestScore = 0;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
        const Row& other = m_all[it.key()];
        // Own 6 distinct words, other 9, 2 shared: 3×2 = 6 is not below min(6, 9) = 6, so the pair
        // is scored. With 1 shared, 3 < 6 and it is skipped. The count test runs first because it
        // is cheaper than samePlace and nameSimilarity.
        if (3 * it.value() < std::min(own.wordCount, other.wordCount) || !samePlace(own.place, other.place))
            continue;
        const double score = nameSimilarity(*own.analysed, *other.analysed);
        // bestScore starts at 0, so the first score at or above the threshold always wins. Equal
        // scores go to the smaller id, so the answer does not depend on QHash iteration order.
        if (score >= kSameWorkThreshold && (score > bestScore || (score == bestScore && best && other.id < *best))) {
            bestScore = score;
            best = other.id;
        }
    }
    return best;
}

bool SimilarMarks::hasSimilar(qint64 projectId)
{
    // Shares the cache of mostSimilar, so asking both about one project works the answer out once.
    return mostSimilar(projectId).has_value();
}

std::optional<qint64> SimilarMarks::mostSimilar(qint64 projectId)
{
    auto it = m_answers.find(projectId);
    // The answer is stored on first asking, none included. Later asks reuse it until clear or load
    // empties m_answers.
    if (it == m_answers.end())
        it = m_answers.insert(projectId, findBest(projectId));
    return *it;
}

} // namespace similar
