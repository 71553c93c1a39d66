#pragma once
// A set that tells the first time each text is met. It holds views of texts
// that outlive it (the page, or the strings a result list keeps), so a text
// costs no copy, and its slots are one array (open addressing), so a text
// costs no allocation of its own. The hash is Qt's, seeded per process, so a
// page cannot choose texts that all fall in one place.

#include <QHashFunctions>
#include <QStringView>

#include <vector>

namespace links {

class ViewSet {
public:
    explicit ViewSet(qsizetype expected = 0)
    {
        size_t slots = 16;
        while (slots < static_cast<size_t>(expected) * 2)
            slots *= 2;
        m_slots.resize(slots);
    }

    // True when text was not in the set; it is in the set afterwards.
    bool Insert(QStringView text)
    {
        // At most half full, so that a search ends soon.
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        const size_t hash = qHash(text, m_seed);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (!slot.used) {
                slot = {hash, text, true};
                ++m_count;
                return true;
            }
            if (slot.hash == hash && slot.text == text)
                return false;
        }
    }

private:
    struct Slot {
        size_t hash = 0;
        QStringView text;
        bool used = false;
    };

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].used)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_seed = QHashSeed::globalSeed();
};

} // namespace links
