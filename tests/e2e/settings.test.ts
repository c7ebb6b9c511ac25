// The settings page against the real host: what each tab's save stores,
// the logo upload and its limit, and the system tab.
import { describe, expect, it } from 'vitest';
import { useApp } from './support';

type Record = { [key: string]: unknown };

const app = useApp('/settings');

const stored = async () => (await app.api.get<Record>('settings', 'default'))!;

/** Replaces the stored record and reloads the page so it reads it afresh. */
async function seed(record: Record) {
  await app.api.put('settings', { ...record, id: 'default' });
  await app.ui.open('/settings');
  await app.ui.expectHeading('Configuración');
  // The save button waits for the record: a choice made before it is read
  // would be laid over an answer that has not come yet.
  await expect.poll(() => saveButton().isEnabled()).toBe(true);
}

const openTab = (label: string) => app.page.getByRole('tab', { name: label }).click();
const field = (label: string) => app.ui.field(label);
const saveButton = () => app.ui.button('Guardar Configuración');

/** Saves the visible tab and waits until the host holds the new record and the page has said so. */
async function saveAndWait() {
  const before = (await stored())?.updatedAt;
  await saveButton().click();
  await expect.poll(async () => (await stored())?.updatedAt, { timeout: 10_000 }).not.toBe(before);
  await app.page.getByText('Configuración guardada correctamente').first().waitFor();
}

function png(size: number): Buffer {
  const pixel = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=',
    'base64',
  );
  return Buffer.concat([pixel, Buffer.alloc(size - pixel.length)]);
}
const dataUrl = (bytes: Buffer) => `data:image/png;base64,${bytes.toString('base64')}`;

async function chooseLogo(bytes: Buffer) {
  await app.page
    .locator('input[type=file]')
    .setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: bytes });
}
const logoImage = () => app.page.getByRole('img', { name: 'Logo' });

const SEED_LOGO = dataUrl(png(100));

// A record with a value under every key the page writes, and a few it never writes.
const FULL: Record = {
  logoBase64: SEED_LOGO,
  companyName: 'Seed S.L.',
  legalName: 'Seed Sociedad Limitada',
  nif: 'B11111111',
  address: 'Calle Seed 1',
  zip: '08001',
  city: 'Barcelona',
  province: 'Barcelona',
  country: 'España',
  email: 'seed@seed.es',
  phone: '+34 611 111 111',
  website: 'https://seed.es',
  socialInstagram: '@seed',
  socialLinkedin: 'seed',
  socialTwitter: '@seedx',
  socialFacebook: 'seedfb',
  defaultVat: '10',
  currency: 'USD',
  bankName: 'Banco Seed',
  iban: 'ES11 1111',
  swift: 'SEEDESMM',
  legalTerms: 'Pago a {{dias}} días',
  invoicePrefix: 'FS',
  quotePrefix: 'PS',
  numberingType: 'continuous',
  emailSenderName: 'Seed',
  emailSenderAddress: 'facturas@seed.es',
  emailReplyTo: 'reply@seed.es',
  emailSignature: 'Saludos,\nSeed',
  whatsappNumber: '+34 622 222 222',
  whatsappLinkTarget: 'app',
  whatsappInvoiceTemplate: 'Hola {{nombre}}',
  applyRetentionByDefault: true,
  defaultRetention: 15,
  logo: 'data:image/png;base64,AAAA',
};

describe('saving a tab', () => {
  it.each([
    ['Empresa', 'Nombre Comercial', 'companyName', 'Nueva S.L.', 'NIF / CIF', 'nif'],
    ['Contacto y Presencia', 'Teléfono', 'phone', '+34 699 999 999', 'Instagram', 'socialInstagram'],
    ['Facturación', 'IVA por defecto (%)', 'defaultVat', '21', 'Nombre del Banco', 'bankName'],
    [
      'Email / WhatsApp',
      'Firma por defecto',
      'emailSignature',
      'Un saludo,\nNueva',
      'Número WhatsApp Business',
      'whatsappNumber',
    ],
  ])(
    '%s stores only its own keys, as text, with an emptied field as empty text',
    async (tab, typedLabel, typedKey, typed, emptiedLabel, emptiedKey) => {
      await seed(FULL);
      await openTab(tab);
      await field(typedLabel).fill(typed);
      await field(emptiedLabel).fill('');
      await saveAndWait();

      const after = await stored();
      const { updatedAt, ...rest } = after;
      expect(typeof updatedAt).toBe('number');
      expect(rest).toEqual({
        ...FULL,
        id: 'default',
        [typedKey]: typed,
        [emptiedKey]: '',
      });
    },
  );

  it('cannot be saved before the stored record has been read, then shows it', async () => {
    await app.api.put('settings', { id: 'default', companyName: 'Guardada', numberingType: 'continuous' });
    // Holds the page's read of the record until the test lets it through.
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await app.page.route('**/ipc', async (route) => {
      const body = route.request().postDataJSON() as { cmd?: string; args?: { table?: string } };
      if (body.cmd === 'db_get' && body.args?.table === 'settings') await held;
      return route.fallback();
    });
    try {
      await app.page.reload();
      await saveButton().waitFor();
      expect(await saveButton().isDisabled()).toBe(true);
      release();
      await expect.poll(() => field('Nombre Comercial').inputValue()).toBe('Guardada');
      expect(await saveButton().isDisabled()).toBe(false);
      await openTab('Facturación');
      expect(await field('Tipo numeración').inputValue()).toBe('continuous');
    } finally {
      release();
      await app.page.unroute('**/ipc');
    }
  });

  it('stores the defaults of an untouched billing tab on a fresh record, and never the currency', async () => {
    await seed({});
    await openTab('Facturación');
    expect(await field('Moneda').inputValue()).toBe('EUR');
    await saveAndWait();

    const { updatedAt, ...rest } = await stored();
    expect(typeof updatedAt).toBe('number');
    expect(rest).toEqual({
      id: 'default',
      logoBase64: '',
      defaultVat: '',
      bankName: '',
      iban: '',
      swift: '',
      legalTerms: '',
      invoicePrefix: 'FAC',
      quotePrefix: 'PRE',
      numberingType: 'yearly',
    });
  });

  it('shows stored choices and keeps them through a save', async () => {
    await seed({ numberingType: 'continuous', whatsappLinkTarget: 'app' });
    await openTab('Facturación');
    expect(await field('Tipo numeración').inputValue()).toBe('continuous');
    await saveAndWait();
    await openTab('Email / WhatsApp');
    expect(await field('Apertura de links').inputValue()).toBe('app');
    await saveAndWait();

    const after = await stored();
    expect(after.numberingType).toBe('continuous');
    expect(after.whatsappLinkTarget).toBe('app');
  });

  it('shows restored numbers and booleans as text and stores them back as text', async () => {
    await seed({ defaultVat: 21, iban: true, companyName: 7 });
    await openTab('Facturación');
    expect(await field('IVA por defecto (%)').inputValue()).toBe('21');
    expect(await field('IBAN').inputValue()).toBe('true');
    await saveAndWait();

    const after = await stored();
    expect(after.defaultVat).toBe('21');
    expect(after.iban).toBe('true');
    expect(after.companyName).toBe(7);
  });

  it('reports a failed save and keeps the typed values', async () => {
    await seed({ companyName: 'Antes' });
    // The host refuses the write; the read before it still goes through.
    await app.page.route('**/ipc', async (route) => {
      const body = route.request().postDataJSON() as { cmd?: string };
      if (body.cmd !== 'db_put') return route.fallback();
      return route.fulfill({
        contentType: 'application/json',
        body: JSON.stringify({ ok: false, error: 'disk I/O error' }),
      });
    });
    try {
      await field('Nombre Comercial').fill('Después');
      await saveButton().click();
      await app.ui.expectText('Error al guardar la configuración');
      expect(await field('Nombre Comercial').inputValue()).toBe('Después');
      expect((await stored()).companyName).toBe('Antes');
    } finally {
      await app.page.unroute('**/ipc');
    }
  });

  it('does not submit a malformed e-mail address', async () => {
    await seed({ email: 'old@seed.es' });
    await openTab('Contacto y Presencia');
    await field('Email de Contacto').fill('no es un email');
    await saveButton().click();
    // The browser's own validation stops the submit, so no save starts.
    expect(
      await field('Email de Contacto').evaluate((el) => (el as HTMLInputElement).validity.typeMismatch),
    ).toBe(true);
    expect(await app.page.getByText('Configuración guardada correctamente').count()).toBe(0);
    expect((await stored()).email).toBe('old@seed.es');
  });

  it('drops unsaved edits when the tab changes', async () => {
    await seed({ companyName: 'Guardada' });
    await field('Nombre Comercial').fill('Sin guardar');
    await openTab('Facturación');
    await openTab('Empresa');
    expect(await field('Nombre Comercial').inputValue()).toBe('Guardada');
  });
});

describe('the logo', () => {
  it('accepts a file of 512,000 bytes and refuses one of 512,001, keeping the previous logo', async () => {
    await seed({});
    const accepted = png(512_000);
    await chooseLogo(accepted);
    expect(await logoImage().getAttribute('src')).toBe(dataUrl(accepted));

    await chooseLogo(png(512_001));
    await app.page.getByText('El logo no puede superar 500KB').waitFor();
    expect(await logoImage().getAttribute('src')).toBe(dataUrl(accepted));

    await saveAndWait();
    expect((await stored()).logoBase64).toBe(dataUrl(accepted));
  });

  it.each([
    ['notas.txt', 'text/plain'],
    ['factura.pdf', 'application/pdf'],
  ])('refuses %s as the logo with a toast, keeping the previous logo', async (name, mimeType) => {
    await seed({ logoBase64: SEED_LOGO });
    expect(await logoImage().getAttribute('src')).toBe(SEED_LOGO);
    await app.page.locator('input[type=file]').setInputFiles({ name, mimeType, buffer: Buffer.from('hola') });
    await app.page.getByText('El archivo elegido no es una imagen').first().waitFor();
    expect(await logoImage().getAttribute('src')).toBe(SEED_LOGO);

    await saveAndWait();
    expect((await stored()).logoBase64).toBe(SEED_LOGO);
  });

  it('stores a logo chosen on one tab from the save of another', async () => {
    await seed({ companyName: 'Acme' });
    const logo = png(2_000);
    await chooseLogo(logo);
    await openTab('Contacto y Presencia');
    await field('Teléfono').fill('+34 600 123 456');
    await saveAndWait();

    const after = await stored();
    expect(after.logoBase64).toBe(dataUrl(logo));
    expect(after.phone).toBe('+34 600 123 456');
    expect(after.companyName).toBe('Acme');
  });

  it('"Quitar" stores an empty logo on save, and leaving unsaved keeps the stored one', async () => {
    await seed({ logoBase64: SEED_LOGO });
    expect(await logoImage().getAttribute('src')).toBe(SEED_LOGO);
    await app.page.getByRole('button', { name: 'Quitar' }).click();
    expect(await logoImage().count()).toBe(0);

    await app.page.reload();
    expect(await logoImage().getAttribute('src')).toBe(SEED_LOGO);
    await app.page.getByRole('button', { name: 'Quitar' }).click();
    await openTab('Facturación');
    await saveAndWait();
    expect((await stored()).logoBase64).toBe('');
  });

  it('never puts a stored logo that is not an image data URL into the page', async () => {
    await seed({ logoBase64: 'javascript:alert(1)' });
    await saveButton().waitFor();
    expect(await logoImage().count()).toBe(0);
    expect(await app.page.getByRole('button', { name: 'Quitar' }).count()).toBe(1);
  });
});

describe('the system tab', () => {
  it('loads the backup panel on demand and shows the version, without a save button', async () => {
    await seed({});
    const chunk = app.page.waitForRequest((r) => /\/assets\/DesktopBackup[-.]/.test(r.url()));
    await openTab('Sistema y Backups');
    await chunk;
    await app.page.getByText('Información de versión').waitFor();
    expect(await saveButton().count()).toBe(0);

    const box = (label: string) =>
      app.page
        .locator('.settings-version', { hasText: label })
        .locator('.settings-version__value')
        .innerText();
    expect(await box('Versión')).toBe('v2.0.0');
    expect(await box('Modo')).toBe('Desktop');
    expect(await box('Esquema DB')).toBe('v1');
    expect(await box('Compilado')).toMatch(/^\d{1,2} de [a-z]+ de \d{4}$/);
  });
});
