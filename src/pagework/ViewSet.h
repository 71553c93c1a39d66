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
        while (slots * 3 < static_cast<size_t>(expected) * 4)
            slots *= 2;
        m_slots.resize(slots);
    }

    // True when text was not in the set; it is in the set afterwards.
    bool Insert(QStringView text)
    {
        // At most three quarters full, so that a search ends soon.
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            Grow();
        // A slot is told empty by its null text: a null text is kept as
        // an empty one that is not null.
        static constexpr char16_t kNothing = 0;
        const char16_t* data = text.isNull() ? &kNothing : text.utf16();
        const auto size = static_cast<quint32>(text.size());
        const auto hash = static_cast<quint32>(qHash(text, m_seed));
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (!slot.data) {
                slot = {data, size, hash};
                ++m_count;
                return true;
            }
            if (slot.hash == hash && slot.size == size && QStringView(slot.data, size) == text)
                return false;
        }
    }

private:
    // Small, so that the slots of a page's addresses take little memory.
    struct Slot {
        const char16_t* data = nullptr;
        quint32 size = 0;
        quint32 hash = 0;
    };

    void Grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.data)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].data)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_seed = QHashSeed::globalSeed();
};

} // namespace links
