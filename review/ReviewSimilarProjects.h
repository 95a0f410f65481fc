#pragma once
// The review window's part in finding projects that may be the same work: the column "อาจซ้ำ"
// of its list and the comparison of the current project with its most similar one.
#include <QObject>

class ReviewWindow;
namespace similar { class SimilarMarks; }

class ReviewSimilarProjects : public QObject {
    Q_OBJECT
public:
    // Adds the column to the window's grid and follows the openings of its list.
    explicit ReviewSimilarProjects(ReviewWindow* window);

    similar::SimilarMarks* marks() const { return m_marks; }
    // "เปรียบเทียบโครงการที่อาจซ้ำ": the current project beside its most similar one, or a message
    // when it has none.
    void compareCurrent();

private:
    void reload();
    ReviewWindow* m_window;
    similar::SimilarMarks* m_marks;
};
