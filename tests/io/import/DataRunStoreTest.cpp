// Windows served from the runs of a record file: every element the window
// image holds is the one the records give when written one after the other
// in file order, whatever the order, overlaps and number of windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "buffer/MemoryBuffer.h"
#include "io/import/DataRunStore.h"
#include "support/ReaderTestSupport.h"

namespace {

using Io::Import::DataRunStore;

struct Record {
    std::uint64_t address;
    std::vector<unsigned char> bytes;
};

// The records' bytes by address, later records over earlier ones.
std::map<std::uint64_t, unsigned char> writtenInFileOrder(const std::vector<Record>& records)
{
    std::map<std::uint64_t, unsigned char> bytes;
    for (const Record& record : records) {
        for (std::size_t i = 0; i < record.bytes.size(); ++i) bytes[record.address + i] = record.bytes[i];
    }
    return bytes;
}

void load(DataRunStore& store, const std::vector<Record>& records)
{
    for (const Record& record : records) store.append(record.address, record.bytes.data(), record.bytes.size());
}

// Every element of an image of [start, start + length): the expected bytes
// as valid data, fresh elements elsewhere.
void expectImage(const Buffer::MemoryBuffer& image, const std::map<std::uint64_t, unsigned char>& expected,
                 std::uint64_t start, std::uint64_t length)
{
    ASSERT_EQ(image.getStartAddress(), start);
    ASSERT_EQ(image.getDataLength(), length);
    for (std::uint64_t i = 0; i < length; ++i) {
        const Buffer::DataElement& element = image.dataElementsRef()[static_cast<std::size_t>(i)];
        const auto found = expected.find(start + i);
        ASSERT_EQ(element.filler, 0) << "address " << start + i;
        if (found == expected.end()) {
            ASSERT_EQ(element.valid, 0) << "address " << start + i;
            ASSERT_EQ(element.data, 0) << "address " << start + i;
        } else {
            ASSERT_EQ(element.valid, 1) << "address " << start + i;
            ASSERT_EQ(element.data, found->second) << "address " << start + i;
        }
    }
}

// Every element of the window image of [start, start + length).
void expectWindow(const DataRunStore& store, const std::map<std::uint64_t, unsigned char>& expected,
                  std::uint64_t start, std::uint64_t length)
{
    expectImage(store.getMemory(start, length, 0), expected, start, length);
}

// The windows worth trying over a set of records: each record's edges and
// their neighbours as window starts and ends, so windows begin and end at,
// just inside and just outside every run.
std::vector<std::uint64_t> edgesOf(const std::vector<Record>& records)
{
    std::vector<std::uint64_t> edges;
    for (const Record& record : records) {
        const std::uint64_t end = record.address + record.bytes.size();
        for (std::uint64_t edge : {record.address, end}) {
            edges.push_back(edge);
            edges.push_back(edge + 1);
            if (edge > 0) edges.push_back(edge - 1);
        }
    }
    return edges;
}

const std::vector<std::vector<Record>> edgeFiles = {
        // in address order, with gaps and one record continuing another
        {{0x10, {1, 2, 3}}, {0x13, {4}}, {0x20, {5, 6}}, {0x30, {7}}},
        // out of order without overlaps
        {{0x30, {7}}, {0x10, {1, 2, 3}}, {0x20, {5, 6}}},
        // a later record inside, across the start of and across the end of earlier ones
        {{0x10, {1, 2, 3, 4, 5, 6, 7, 8}}, {0x12, {0xA2, 0xA3}}, {0x0E, {0xB0, 0xB1, 0xB2}},
         {0x16, {0xC6, 0xC7, 0xC8, 0xC9}}},
        // an earlier record wholly covered, and the same address written three times
        {{0x20, {1, 2}}, {0x1F, {9, 9, 9, 9}}, {0x21, {0xEE}}, {0x21, {0xDD}}},
        // a record that continues the one before it yet overlaps an earlier one
        {{0x10, {1, 2, 3, 4}}, {0x08, {5, 6}}, {0x0A, {7, 8, 9, 10, 11, 12, 13}}},
};

TEST(DataRunStore, WindowsAtEveryRunEdgeHoldTheLastWrittenBytes)
{
    const std::vector<std::vector<Record>>& files = edgeFiles;
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE("file " + std::to_string(f));
        DataRunStore store("IntelHexInFile");
        load(store, files[f]);
        const auto expected = writtenInFileOrder(files[f]);
        const std::vector<std::uint64_t> edges = edgesOf(files[f]);
        for (std::uint64_t start : edges) {
            if (start < store.minAddress) continue;
            for (std::uint64_t end : edges) {
                if (end <= start) continue;
                SCOPED_TRACE("window " + std::to_string(start) + " to " + std::to_string(end));
                expectWindow(store, expected, start, end - start);
            }
        }
        // an empty window, and one beyond every record
        const Buffer::MemoryBuffer empty = store.getMemory(store.maxAddress, 0, 0);
        EXPECT_EQ(empty.getDataLength(), 0u);
        EXPECT_EQ(empty.getStartAddress(), store.maxAddress);
        expectWindow(store, expected, store.maxAddress + 1, 5);
    }
}

TEST(DataRunStore, RandomRecordsAndWindowsAgreeWithWritingInFileOrder)
{
    std::mt19937_64 random(17);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Rounds alternate between files in address order and files whose
        // records land anywhere, overlapping freely.
        const bool ordered = round % 2 == 0;
        std::vector<Record> records;
        std::uint64_t next = 0x1000;
        const int count = 1 + static_cast<int>(random() % 60);
        for (int r = 0; r < count; ++r) {
            Record record;
            if (ordered) {
                record.address = next + random() % 3;  // 0 continues the run before
                next = record.address;
            } else {
                record.address = 0x1000 + random() % 200;
            }
            record.bytes.resize(1 + random() % 16);
            for (unsigned char& byte : record.bytes) byte = static_cast<unsigned char>(random());
            next += record.bytes.size();
            records.push_back(record);
        }
        DataRunStore store("MotorolaS_InFile");
        load(store, records);
        const auto expected = writtenInFileOrder(records);
        for (int w = 0; w < 50; ++w) {
            const std::uint64_t start = store.minAddress + random() % (store.maxAddress - store.minAddress + 8);
            const std::uint64_t length = random() % 64;
            SCOPED_TRACE("window " + std::to_string(start) + " + " + std::to_string(length));
            if (length == 0) {
                EXPECT_EQ(store.getMemory(start, 0, 0).getDataLength(), 0u);
            } else {
                expectWindow(store, expected, start, length);
            }
        }
    }
}

TEST(DataRunStore, RecordsAddedAfterAWindowCountInTheNextOne)
{
    DataRunStore store("IntelHexInFile");
    std::vector<Record> records = {{0x20, {1, 2, 3}}, {0x10, {4, 5}}};
    load(store, records);
    expectWindow(store, writtenInFileOrder(records), 0x10, 0x20);
    expectWindow(store, writtenInFileOrder(records), 0x10, 0x20);
    const Record later{0x11, {0xAA, 0xBB}};
    store.append(later.address, later.bytes.data(), later.bytes.size());
    records.push_back(later);
    // The first window after the change walks the runs, the next uses the
    // index built anew.
    expectWindow(store, writtenInFileOrder(records), 0x10, 0x20);
    expectWindow(store, writtenInFileOrder(records), 0x11, 0x12);

    store.clear();
    records = {{0x40, {9}}};
    load(store, records);
    expectWindow(store, writtenInFileOrder(records), 0x40, 4);
}

TEST(DataRunStore, AppliedRunsKeepTheTargetsFillers)
{
    // Over an image that already holds something, only the file's
    // addresses change: they become valid data and keep their filler.
    DataRunStore store("IntelHexInFile");
    const std::vector<Record> records = {{0x12, {0x77, 0x88}}, {0x11, {0x66}}};
    load(store, records);
    Buffer::MemoryBuffer target(0x10, 6);
    target.fillMemory({Buffer::DataElement(0, 0xFF, 0)}, 0x10, 6);
    target.fillMemory({Buffer::DataElement(0x55, 0, 1)}, 0x15, 1);
    store.applyRuns(target, 0x10, 4);
    const std::vector<Buffer::DataElement>& e = target.dataElementsRef();
    const unsigned expected[6][3] = {{0, 0xFF, 0}, {0x66, 0xFF, 1}, {0x77, 0xFF, 1},
                                     {0x88, 0xFF, 1}, {0, 0xFF, 0}, {0x55, 0xFF, 1}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(e[i].data, expected[i][0]) << i;
        EXPECT_EQ(e[i].filler, expected[i][1]) << i;
        EXPECT_EQ(e[i].valid, expected[i][2]) << i;
    }
}

// Taking a window builds the image front to back and gives the store's
// pages back as it goes: the result is the window image all the same, also
// for windows that begin below the data or end past it.
TEST(DataRunStore, TakenWindowsAreTheWindowImages)
{
    for (std::size_t f = 0; f < edgeFiles.size(); ++f) {
        SCOPED_TRACE("file " + std::to_string(f));
        const auto expected = writtenInFileOrder(edgeFiles[f]);
        std::vector<std::uint64_t> edges = edgesOf(edgeFiles[f]);
        edges.push_back(0);
        for (std::uint64_t start : edges) {
            for (std::uint64_t end : edges) {
                if (end <= start) continue;
                SCOPED_TRACE("window " + std::to_string(start) + " to " + std::to_string(end));
                DataRunStore store("IntelHexInFile");
                load(store, edgeFiles[f]);
                expectImage(store.takeWindow(start, end - start), expected, start, end - start);
            }
        }
    }
}

// A dense file is one run, handed over in several steps.
TEST(DataRunStore, TakenWindowOfOneLargeRunHoldsAllOfIt)
{
    const std::size_t length = (std::size_t{9} << 20) + 3;
    std::vector<unsigned char> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + (i >> 12));
    DataRunStore store("IntelHexInFile");
    store.append(0x100, bytes.data(), 1000);
    store.append(0x100 + 1000, bytes.data() + 1000, length - 1000);
    const Buffer::MemoryBuffer image = store.takeWindow(0xF0, length + 0x20);
    ASSERT_EQ(image.getDataLength(), length + 0x20);
    const auto& elements = image.dataElementsRef();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const bool inside = i >= 0x10 && i < 0x10 + length;
        ASSERT_EQ(elements[i].valid, inside ? 1 : 0) << i;
        ASSERT_EQ(elements[i].data, inside ? bytes[i - 0x10] : 0) << i;
        ASSERT_EQ(elements[i].filler, 0) << i;
    }
}

// A store told to keep one range serves every window inside it as the
// whole store does, and its lowest and highest address still count every
// record, also where the range cuts a record or falls between records.
TEST(DataRunStore, KeptRangeServesItsWindowsAndCountsEveryAddress)
{
    for (std::size_t f = 0; f < edgeFiles.size(); ++f) {
        const std::vector<Record>& records = edgeFiles[f];
        const auto expected = writtenInFileOrder(records);
        DataRunStore whole("IntelHexInFile");
        load(whole, records);
        const std::vector<std::uint64_t> edges = edgesOf(records);
        for (std::uint64_t first : edges) {
            for (std::uint64_t last : edges) {
                if (last < first) continue;
                SCOPED_TRACE("file " + std::to_string(f) + ", kept " + std::to_string(first) + " to " +
                             std::to_string(last));
                DataRunStore kept("IntelHexInFile");
                kept.keepOnly(first, last);
                load(kept, records);
                ASSERT_EQ(kept.minAddress, whole.minAddress);
                ASSERT_EQ(kept.maxAddress, whole.maxAddress);
                ASSERT_EQ(kept.spanLength(), whole.spanLength());
                ASSERT_FALSE(kept.empty());
                const std::uint64_t start = std::max(first, kept.minAddress);
                if (start <= last) expectWindow(kept, expected, start, last - start + 1);
                expectImage(kept.takeWindow(first, last - first + 1), expected, first, last - first + 1);
            }
        }
    }
    // Records wholly outside the range still count, though nothing is kept.
    DataRunStore outside("IntelHexInFile");
    outside.keepOnly(0x1000, 0x1FFF);
    const unsigned char bytes[] = {1, 2, 3};
    outside.append(0x10, bytes, 3);
    EXPECT_FALSE(outside.empty());
    EXPECT_EQ(outside.spanLength(), 3u);
    EXPECT_EQ(outside.minAddress, 0x10u);
}

}  // namespace
