// Release notes as the feed gives them (a little Markdown) turned into plain blocks to show.

export type ReleaseNoteBlock = { kind: 'heading' | 'bullet' | 'paragraph'; text: string };

const MAX_BLOCKS = 200;

function plain(text: string): string {
  return text.replace(/<[^>]*>/g, '').replace(/\*\*|__|`/g, '');
}

export function parseReleaseNotes(text: string): ReleaseNoteBlock[] {
  const blocks: ReleaseNoteBlock[] = [];
  for (const raw of text.replace(/\r/g, '').split('\n')) {
    if (blocks.length >= MAX_BLOCKS) break;
    const line = raw.trim();
    if (!line) continue;
    const heading = /^#{1,6}\s+(.*)$/.exec(line);
    if (heading) {
      blocks.push({ kind: 'heading', text: plain(heading[1]) });
      continue;
    }
    const bullet = /^[-*•]\s+(.*)$/.exec(line);
    if (bullet) {
      blocks.push({ kind: 'bullet', text: plain(bullet[1]) });
      continue;
    }
    blocks.push({ kind: 'paragraph', text: plain(line) });
  }
  return blocks;
}
