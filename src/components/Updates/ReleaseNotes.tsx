import { translate } from '../../i18n';
import { parseReleaseNotes } from './parseReleaseNotes';

export function ReleaseNotes({ text }: { text: string }) {
  const blocks = parseReleaseNotes(text);
  if (blocks.length === 0) return <p className="release-notes__empty">{translate('Nessuna nota di rilascio.')}</p>;
  return (
    <div className="release-notes">
      {blocks.map((block, index) =>
        block.kind === 'heading' ? (
          <p key={index}>
            <strong>{block.text}</strong>
          </p>
        ) : block.kind === 'bullet' ? (
          <p key={index}>• {block.text}</p>
        ) : (
          <p key={index}>{block.text}</p>
        ),
      )}
    </div>
  );
}
