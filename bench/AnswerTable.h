#pragma once
// Rows of named text fields as a counter's answer holds them, read by field
// name as the pages read them: cheap, so that a benchmark measures the page
// and not its stand-in of the counter. A name is found once per pointer
// (callers mostly pass literals) and checked again on every read.
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AnswerTable
{
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    void addRow(const Fields& fields)
    {
        std::vector<Cell> cells(m_names.size());
        for (const auto& field : fields) {
            const int column = columnOf(field.first.c_str(), true);
            if (size_t(column) >= cells.size())
                cells.resize(size_t(column) + 1);
            cells[size_t(column)] = {field.second, true};
        }
        m_rows.push_back(std::move(cells));
    }
    int rows() const { return int(m_rows.size()); }
    // The field's text, or null when the row has no such field.
    const char* value(int row, const char* field) const
    {
        if (row < 0 || row >= rows() || !field)
            return nullptr;
        const int column = columnOf(field, false);
        const std::vector<Cell>& cells = m_rows[size_t(row)];
        if (column < 0 || size_t(column) >= cells.size() || !cells[size_t(column)].present)
            return nullptr;
        return cells[size_t(column)].text.c_str();
    }

private:
    struct Cell
    {
        std::string text;
        bool present = false;
    };
    int columnOf(const char* name, bool add) const
    {
        const auto known = m_byPointer.find(name);
        if (known != m_byPointer.end() && known->second >= 0 && m_names[size_t(known->second)] == name)
            return known->second;
        int column = -1;
        for (size_t c = 0; c < m_names.size(); ++c) {
            if (m_names[c] == name)
                column = int(c);
        }
        if (column < 0 && add) {
            m_names.emplace_back(name);
            column = int(m_names.size()) - 1;
        }
        m_byPointer[name] = column;
        return column;
    }
    mutable std::vector<std::string> m_names;
    mutable std::unordered_map<const char*, int> m_byPointer;
    std::vector<std::vector<Cell>> m_rows;
};
