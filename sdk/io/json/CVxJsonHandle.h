#pragma once

struct SVxJsonData;

// The two fields shared by array and object handles: the block's record and the base inside it,
// both null without a block. Copies count one more holder of the record.
class CVxJsonHandle {
protected:
    CVxJsonHandle() = default;
    CVxJsonHandle(SVxJsonData* data, char* base);
    CVxJsonHandle(const CVxJsonHandle& other);
    CVxJsonHandle(CVxJsonHandle&& other) noexcept;
    // By reference, not by value: a by-value parameter would be a base object built in the derived
    // classes' assignments, which protected access does not allow.
    CVxJsonHandle& operator=(const CVxJsonHandle& other);
    CVxJsonHandle& operator=(CVxJsonHandle&& other) noexcept;
    ~CVxJsonHandle();

    void swapHandle(CVxJsonHandle& other) noexcept;
    // Members or elements; 0 without a block.
    int count() const;

    SVxJsonData* d = nullptr;
    char* m_base = nullptr;
};
