// File names of the electrical panel PDFs: every panel, one zone's panels, or one panel.
import { translate } from '../../i18n';
import { cleanFileName } from '../../components/files/fileTypes';
import { exportFileStem } from '../../components/files/printFileNames';

const projectNameOr = (projectName: string | null | undefined) => projectName?.trim() || translate('quadro');

export type DinPanelPdfTarget = { kind: 'all' } | { kind: 'zone'; zone: string } | { kind: 'panel'; name: string };

export function dinPanelPdfFileName(projectName: string | null | undefined, target: DinPanelPdfTarget): string {
  const name = projectNameOr(projectName);
  if (target.kind === 'all') return cleanFileName(translate('{0}_tutti-i-quadri.pdf', [name]));
  if (target.kind === 'zone') return cleanFileName(translate('{0}_zona-{1}.pdf', [name, exportFileStem(target.zone)]));
  return cleanFileName(`${name}_${exportFileStem(target.name)}.pdf`);
}
