#pragma once
// A small cache of answers that depend on their key alone (what the desktop
// knows of a file name or an extension, say), kept in front of a slow look-up.
// A dump meets an unbounded number of names, so the cache holds at most
// `bound` answers: when it is full, the next new key starts it afresh. Not
// shared between threads: keep one per thread, or use it from one thread.

#include <QHash>

template <class Key, class Value>
class BoundedCache {
public:
    explicit BoundedCache(qsizetype bound) : m_bound(bound > 0 ? bound : 1) {}

    // The answer for key: the one kept, else lookUp(key), kept for next time.
    template <class LookUp>
    Value Get(const Key& key, LookUp lookUp)
    {
        const auto found = m_answers.constFind(key);
        if (found != m_answers.cend())
            return *found;
        if (m_answers.size() >= m_bound)
            m_answers.clear();
        return *m_answers.insert(key, lookUp(key));
    }

    qsizetype Size() const { return m_answers.size(); }

private:
    qsizetype m_bound;
    QHash<Key, Value> m_answers;
};
