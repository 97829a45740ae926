#pragma once

namespace tessaline {

// Every block of 128 KB or more (a 640 x 480 picture takes 1.2 MB) gets a mapping of its own,
// returned to the system when it is freed. Pictures come and go screen after screen: without
// this the allocator raises its threshold as such blocks are freed and keeps later pictures in
// its heap, where the gaps they leave make the program's peak memory grow from one unit played
// to the next. Called once, at the program's start.
void ReturnLargeBlocksToTheSystem();

}  // namespace tessaline
