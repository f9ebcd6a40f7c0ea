// DIN module types: breakers and other modules on DIN rails. A fixed catalogue, the same for
// everyone; no library scope changes it.
import { deepFreeze } from '../../utils/deepFreeze';

export interface DinModuleType {
  id: string;
  name: string;
  color: string;
  /** Width in DIN modules. */
  moduleWidth: number;
}

const row = (id: string, name: string, color: string, moduleWidth: number): DinModuleType => ({ id, name, color, moduleWidth });

export const DIN_MODULE_TYPES: ReadonlyArray<DinModuleType> = deepFreeze([
  row('mcb', 'Interruttore magnetotermico', '#dc2626', 1),
  row('rcd', 'Interruttore differenziale', '#ea580c', 2),
  row('rcbo', 'Magnetotermico differenziale', '#f97316', 2),
  row('contactor', 'Contattore', '#7c3aed', 2),
  row('timer', 'Interruttore orario / temporizzatore', '#0891b2', 2),
  row('surge', 'Scaricatore di sovratensione (SPD)', '#65a30d', 2),
  row('terminal-block', 'Morsettiera modulare', '#57534e', 1),
  row('modular-socket', 'Presa modulare', '#334155', 1),
  row('indicator-light', 'Spia di segnalazione', '#16a34a', 1),
  row('meter', 'Contatore / analizzatore di energia', '#0284c7', 4),
  row('din-blank', 'Pannello cieco DIN', '#1e293b', 1),
]);

const byId = new Map(DIN_MODULE_TYPES.map((type) => [type.id, type]));

export const getDinModuleType = (id: string): DinModuleType | null => byId.get(id) ?? null;
