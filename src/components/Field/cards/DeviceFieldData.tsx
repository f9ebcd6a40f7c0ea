// The data of this one device on site: serial number, firmware and field notes.
import { translate } from '../../../i18n';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { FieldCard, FieldTextField, stampText, useCurrentActor } from '../kit';

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function DeviceFieldData({ device }: { device: Device }) {
  const project = useProject();
  const actor = useCurrentActor();
  const data = (device.fieldData ?? {}) as Record<string, unknown>;
  const disabled = !project.canEdit;
  const write = (field: string) => (value: string) => project.setDeviceFieldData(device.id, { [field]: value }, actor);
  const stamp = stampText(data.updatedAt, data.updatedBy);
  return (
    <FieldCard className="device-field-data">
      <FieldTextField label={translate('Numero di serie')} value={text(data.serialNumber)} onChange={write('serialNumber')} disabled={disabled} />
      <FieldTextField label={translate('Firmware / software')} value={text(data.firmwareVersion)} placeholder={translate('es. 2.4.1')} onChange={write('firmwareVersion')} disabled={disabled} />
      <FieldTextField label={translate('Note di campo')} value={text(data.notes)} multiline onChange={write('notes')} disabled={disabled} />
      <p className="commissioning-note">
        {translate('Dati di questa istanza, non del tipo in libreria. MAC, IP e hostname sono nella sezione Rete.')}
        {stamp !== '' && ` ${translate('Aggiornato {0}.', [stamp])}`}
      </p>
    </FieldCard>
  );
}
